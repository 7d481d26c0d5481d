#pragma once
// Texts of highscore entries come from players (and, on the score server,
// from anyone), so they are escaped before they go into a page.
#include <string>
#include <string_view>

namespace mossbrick {

// Replaces &, <, > and " by their character references; nothing else changes.
std::string escapeHtml(std::string_view text);

}  // namespace mossbrick
