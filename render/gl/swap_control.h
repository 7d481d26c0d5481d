#pragma once
// Asks the driver to wait for the display with every buffer swap (swap
// interval 1), through whichever of the GLX swap-control extensions it
// offers. Needs the GL context current; true when the driver accepted.

namespace mossbrick {

bool requestSwapIntervalOne();

}  // namespace mossbrick
