// The X key-symbol names for the key bindings of settings.ini and the
// options window: the toolkit's key codes are X key symbols, so every key a
// player can press has its X name ("KP_Add", "bracketleft", "F13" ...).
#pragma once

#include <string>
#include <string_view>

namespace mossbrick {

// The X name of a key code; "" for a code X has no name for.
std::string xKeyName(int key);
// The key code of an X name; false for a name X does not know.
bool xKeyFromName(std::string_view name, int& key);

// Makes keyName and keyFromName (options/player_settings.h) use them.
void useXKeyNames();

}  // namespace mossbrick
