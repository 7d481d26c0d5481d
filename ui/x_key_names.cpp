#include "ui/x_key_names.h"

#include <X11/Xlib.h>

#include "options/player_settings.h"

namespace mossbrick {

std::string xKeyName(int key) {
    if (key <= 0) return {};
    const char* name = XKeysymToString(static_cast<KeySym>(key));
    return name ? std::string(name) : std::string();
}

bool xKeyFromName(std::string_view name, int& key) {
    // Xlib reads a NUL-terminated name; no key symbol is longer than this.
    if (name.empty() || name.size() > 64) return false;
    const KeySym symbol = XStringToKeysym(std::string(name).c_str());
    if (symbol == NoSymbol || symbol > 0x1fffffff) return false;
    key = static_cast<int>(symbol);
    return true;
}

void useXKeyNames() {
    setKeyNaming({xKeyName, xKeyFromName});
}

}  // namespace mossbrick
