// The game's homepage and the desktop's browser.
#pragma once

#include <string>

namespace mossbrick {

// Shown at the end of the status text and opened by "visit homepage".
inline constexpr const char* kHomepage = "https://mossbrick.example.org/";

// Starts `xdg-open` (found through PATH) with the address as its only
// argument; no shell ever sees the address. Returns whether the program
// could be started; the browser's own success is not known here. The child
// is reaped by the toolkit's timer once it has finished.
bool openInBrowser(const std::string& address);

}  // namespace mossbrick
