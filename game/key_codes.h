#pragma once
// Key codes as the game's key handler receives them. They are the X key
// symbols, the same numbers the window toolkit reports, so the view passes
// its key codes straight through and the core needs no toolkit header.

namespace mossbrick::keys {

constexpr int kSpace = ' ';
constexpr int kEscape = 0xff1b;
constexpr int kLeft = 0xff51;
constexpr int kUp = 0xff52;
constexpr int kRight = 0xff53;
constexpr int kDown = 0xff54;

}  // namespace mossbrick::keys
