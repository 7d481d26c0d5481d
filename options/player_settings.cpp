/*
 * Turns settings.ini into PlayerSettings and back, and checks each new binding the player asks
 * for. Loading runs from the file's bytes through an IniDocument to key codes and button names,
 * and a set of bindings is accepted only after all six actions have been read. Saving takes the
 * opposite path, writing into the document kept from loading so that the rest of its text
 * survives. Key names pass through keyName and keyFromName, which share the desktop's functions
 * held in one variable here, so setKeyNaming has to come before a load that needs them. A file the
 * load could not read is marked, and the save then refuses to replace it.
 */
#include "options/player_settings.h"

#include <cstdio>
#include <set>
#include <vector>

#include "common/atomic_file.h"
#include "common/checked_file.h"
#include "common/log.h"
#include "common/translation.h"

namespace mossbrick {

namespace {

// A value quoted in the error log is cut here: a damaged file can hold a
// line of many megabytes.
constexpr std::size_t kLoggedValueLimit = 60;

// The names are settings.ini's keys; the options window shows them translated.
constexpr std::array<std::string_view, kGameActionCount> kActionNames = {
    trNoop("left"), trNoop("right"), trNoop("turn"),
    trNoop("down"), trNoop("drop"),  trNoop("pause")};

// X key symbols of the named keys; letters and digits are their ASCII codes.
struct NamedKey {
    // Compared exactly, so "left" does not name the Left key.
    std::string_view name;
    int key;
};
// Searched first in both directions, so each name and each code may stand here only once, or a
// saved key would come back as another. Punctuation needs its entry: keyFromName refuses a lone
// "," and accepts "comma".
constexpr NamedKey kNamedKeys[] = {
    {"space", ' '},        {"Left", 0xff51},    {"Up", 0xff52},        {"Right", 0xff53},
    {"Down", 0xff54},      {"Home", 0xff50},    {"End", 0xff57},       {"Page_Up", 0xff55},
    {"Page_Down", 0xff56}, {"Insert", 0xff63},  {"Delete", 0xffff},    {"BackSpace", 0xff08},
    {"Tab", 0xff09},       {"Return", 0xff0d},  {"Escape", 0xff1b},    {"KP_Enter", 0xff8d},
    {"Shift_L", 0xffe1},   {"Shift_R", 0xffe2}, {"Control_L", 0xffe3}, {"Control_R", 0xffe4},
    {"Alt_L", 0xffe9},     {"Alt_R", 0xffea},   {"comma", ','},        {"period", '.'},
    {"minus", '-'},        {"plus", '+'},       {"slash", '/'},        {"semicolon", ';'},
};
// Both functions are null until setKeyNaming runs; keys beyond the table, letters and digits then
// have only the F, KP_ and 0x forms.
KeyNaming desktopKeyNames;

constexpr int kF1 = 0xffbe;       // F1 .. F12 follow in order
constexpr int kKeypad0 = 0xffb0;  // KP_0 .. KP_9 follow in order

// Keys the game's windows use themselves: Escape shows the main window, O
// the options, Home puts the camera back.
bool reservedKey(int key) {
    // Both cases of O are listed because callers ask before any folding: bindKey passes the key as
    // pressed, and a file can give the capital as 0x4f.
    return key == 0xff1b || key == 'o' || key == 'O' || key == 0xff50;
}

// Spelling and case must match exactly; "A" is not a button here.
constexpr std::string_view kPadButtons[] = {"a",
                                            "b",
                                            "x",
                                            "y",
                                            "back",
                                            "guide",
                                            "start",
                                            "leftstick",
                                            "rightstick",
                                            "leftshoulder",
                                            "rightshoulder",
                                            "dpup",
                                            "dpdown",
                                            "dpleft",
                                            "dpright",
                                            "misc1",
                                            "paddle1",
                                            "paddle2",
                                            "paddle3",
                                            "paddle4",
                                            "touchpad"};

// The pad's Back button ends the demonstration like a key; it stays free.
bool reservedPadButton(std::string_view button) {
    return button == "back" || button == "guide";
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

std::string_view actionName(GameAction action) {
    // The enum value is the index, so GameAction, kActionNames and both arrays of Bindings must
    // keep the same order.
    return kActionNames[static_cast<int>(action)];
}

bool Bindings::actionForKey(int key, GameAction& action) const {
    // Codes are compared as they are: 'P' does not find an action bound to 'p'. `action` is
    // written only on a match.
    for (int i = 0; i < kGameActionCount; ++i)
        if (keys[i] == key) {
            action = static_cast<GameAction>(i);
            return true;
        }
    return false;
}

bool Bindings::actionForPadButton(std::string_view button, GameAction& action) const {
    for (int i = 0; i < kGameActionCount; ++i)
        if (padButtons[i] == button) {
            action = static_cast<GameAction>(i);
            return true;
        }
    return false;
}

Bindings defaultBindings() {
    // In GameAction order: left, right, turn (Up), down, drop (space), pause. Loading falls back
    // on these, so they must be free of repeats and of reserved keys.
    return {{0xff51, 0xff53, 0xff52, 0xff54, ' ', 'p'},
            {"dpleft", "dpright", "a", "dpdown", "b", "start"}};
}

bool bindKey(Bindings& bindings, GameAction action, int key, std::string& refusal) {
    if (reservedKey(key)) {
        refusal = trFill("%1 is kept for the game's windows", {inQuotes(keyName(key))});
        return false;
    }
    // Letters count whatever the case: P and p both pause.
    const int lower = key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
    // Set only when actionForKey returns true, and the && keeps it from being read otherwise. An
    // action may be given the key it already has.
    GameAction holder;
    if (bindings.actionForKey(lower, holder) && holder != action) {
        // The name is copied into a std::string because tr takes a C string and a string_view does
        // not promise a closing null.
        refusal = trFill("%1 is already bound to %2",
                         {inQuotes(keyName(lower)), tr(std::string(actionName(holder)).c_str())});
        return false;
    }
    // The action's former key becomes free: moving drop from space to 'x' lets another action take
    // space.
    bindings.keys[static_cast<int>(action)] = lower;
    return true;
}

bool bindPadButton(Bindings& bindings, GameAction action, std::string_view button,
                   std::string& refusal) {
    // Checked first, so the later tests and the stored value deal only with names that
    // loadPlayerSettings will accept again.
    if (!isPadButtonName(button)) {
        refusal = trFill("%1 is no pad button", {inQuotes(button)});
        return false;
    }
    if (reservedPadButton(button)) {
        refusal = trFill("%1 is kept for ending the demonstration", {inQuotes(button)});
        return false;
    }
    GameAction holder;
    if (bindings.actionForPadButton(button, holder) && holder != action) {
        refusal = trFill("%1 is already bound to %2",
                         {inQuotes(button), tr(std::string(actionName(holder)).c_str())});
        return false;
    }
    bindings.padButtons[static_cast<int>(action)] = std::string(button);
    return true;
}

void setKeyNaming(KeyNaming naming) {
    desktopKeyNames = naming;
}

std::string keyName(int key) {
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return std::string(named.name);
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    // Asked before the F and KP_ forms, so the desktop's own name wins for those keys; an empty
    // answer falls through to them.
    if (desktopKeyNames.name) {
        std::string name = desktopKeyNames.name(key);
        if (!name.empty()) return name;
    }
    // For example 0xffc2 - 0xffbe + 1 = 5 gives "F5".
    if (key >= kF1 && key < kF1 + 12) return "F" + std::to_string(key - kF1 + 1);
    if (key >= kKeypad0 && key < kKeypad0 + 10) return "KP_" + std::to_string(key - kKeypad0);
    // Room for "0x", eight hexadecimal digits and the closing null.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(key));
    return hex;
}

bool keyFromName(std::string_view name, int& key) {
    for (const NamedKey& named : kNamedKeys)
        if (named.name == name) {
            key = named.key;
            return true;
        }
    // One-character names are settled here and never reach the desktop's function. Capitals fold
    // to small letters, as in bindKey, so "P" and "p" both give 'p'.
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return key = c, true;
        if (c >= 'A' && c <= 'Z') return key = c - 'A' + 'a', true;
        if (c >= '0' && c <= '9') return key = c, true;
        return false;
    }
    // Reads one or two decimal digits and refuses anything else, so "F05" means F5, while "KP_Add"
    // fails here and goes on to the desktop's names.
    auto number = [&](std::string_view digits, int& value) {
        if (digits.empty() || digits.size() > 2) return false;
        value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return true;
    };
    int n = 0;
    // The size test keeps name[0] from reading an empty name. "F12" gives 0xffbe + 11 = 0xffc9.
    if (name.size() >= 2 && name[0] == 'F' && number(name.substr(1), n) && n >= 1 && n <= 12)
        return key = kF1 + n - 1, true;
    if (name.starts_with("KP_") && number(name.substr(3), n) && n <= 9)
        return key = kKeypad0 + n, true;
    // At most eight digits, so the sum cannot overflow 32 bits. Once the prefix and length fit, a
    // wrong digit refuses the name outright.
    if (name.starts_with("0x") && name.size() > 2 && name.size() <= 10) {
        unsigned value = 0;
        for (char c : name.substr(2)) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        // The upper limit also keeps the value within int, so the cast below does not change it.
        if (value == 0 || value > 0x1fffffff) return false;
        key = static_cast<int>(value);
        return true;
    }
    // Last, so the desktop cannot give another meaning to a form accepted above. A null function
    // counts as an unknown name.
    return desktopKeyNames.key && desktopKeyNames.key(name, key);
}

bool isPadButtonName(std::string_view name) {
    for (std::string_view button : kPadButtons)
        if (button == name) return true;
    return false;
}

void loadPlayerSettings(PlayerSettings& settings, IniDocument& document,
                        const std::filesystem::path& file) {
    // Cleared before anything can return, so a missing or unreadable file leaves the defaults and
    // an empty document, not the results of an earlier load.
    settings = PlayerSettings{};
    document = IniDocument{};
    forgetUnreadFile(file);
    const CheckedFile check = readRegularFile(file);
    if (check.state == CheckedFile::State::kMissing) return;  // no file yet: the defaults
    if (check.unreadable()) {
        // Without this mark the next save would write the defaults over a file whose content was
        // never seen.
        noteUnreadFile(file);
        logError(unreadableFileLine(file, check,
                                    "using the default keys and look and leaving the file alone"));
        return;
    }
    std::vector<std::string> problems;
    document = IniDocument::parse(check.bytes, &problems);
    for (const std::string& problem : problems)
        logError("\n" + file.string() + ": cannot read " + logSafeText(problem, kLoggedValueLimit));

    // Only logs. The default stays because the caller skips its assignment, and the next save
    // writes that default in place of the bad value.
    auto bad = [&](std::string_view section, std::string_view key, const std::string& value) {
        logError("\n" + file.string() + ": [" + std::string(section) + "] " + std::string(key) +
                 " = " + logSafeText(value, kLoggedValueLimit) +
                 " is not valid; using the default");
    };
    // Each section is taken whole or not at all, so a file can never bind
    // two actions to one key.
    Bindings loaded = settings.bindings;
    bool keysOk = true, padOk = true;
    std::set<int> keysSeen;
    std::set<std::string> buttonsSeen;
    // `loaded` starts from the defaults, so an action that is absent or invalid keeps its default
    // key and can still clash. A file with only "left = space" repeats drop's default, and all six
    // keys go back to the defaults.
    for (int i = 0; i < kGameActionCount; ++i) {
        const std::string_view action = kActionNames[i];
        if (auto value = document.get("keys", action)) {
            int key = 0;
            // The code is tested, not the name, so "0xff1b" is refused just like "Escape".
            if (!keyFromName(*value, key) || reservedKey(key)) {
                bad("keys", action, *value);
            } else {
                loaded.keys[i] = key;
            }
        }
        if (auto value = document.get("pad", action)) {
            if (!isPadButtonName(*value) || reservedPadButton(*value))
                bad("pad", action, *value);
            else
                loaded.padButtons[i] = *value;
        }
    }
    // Repeats are looked for only after every action is read. Checking during the first loop would
    // refuse a plain swap such as turn = space with drop = Up.
    for (int i = 0; i < kGameActionCount; ++i) {
        // insert reports false for a value already seen, and one repeat keeps the flag false to
        // the end.
        keysOk = keysSeen.insert(loaded.keys[i]).second && keysOk;
        padOk = buttonsSeen.insert(loaded.padButtons[i]).second && padOk;
    }
    // Keys and pad are judged apart: a clash among the buttons does not cost the player the keys.
    if (keysOk)
        settings.bindings.keys = loaded.keys;
    else
        logError("\n" + file.string() + ": two actions share a key; using the default keys");
    if (padOk)
        settings.bindings.padButtons = loaded.padButtons;
    else
        logError("\n" + file.string() +
                 ": two actions share a pad button; using the default pad buttons");

    // The look values do not depend on each other, so a bad one loses only itself. Only the exact
    // words count; "True" or "1" is reported.
    if (auto value = document.get("look", "colour_symbols")) {
        if (*value == "true" || *value == "false")
            settings.colourSymbols = *value == "true";
        else
            bad("look", "colour_symbols", *value);
    }
    if (auto value = document.get("look", "palette")) {
        if (*value == "standard" || *value == "colour-safe")
            settings.palette =
                *value == "standard" ? BlockPalette::kStandard : BlockPalette::kColourSafe;
        else
            bad("look", "palette", *value);
    }
}

bool savePlayerSettings(const PlayerSettings& settings, IniDocument& document,
                        const std::filesystem::path& file) {
    // Comes before the document is touched, so a refused save changes nothing.
    if (leaveUnreadFileAlone(file)) return false;
    // Empty when there was no file or nothing in it. The comment goes in before the first set,
    // which keeps it at the top.
    if (document.text().empty())
        document = IniDocument::parse(
            "# Mossbrick's own settings, kept beside options.dat. Keys are X key names\n"
            "# (Left, space, p, F5 ...), pad buttons SDL's names (a, b, start, dpleft ...).\n");
    // All six actions are written, defaults included, so a saved file names every binding.
    for (int i = 0; i < kGameActionCount; ++i) {
        document.set("keys", kActionNames[i], keyName(settings.bindings.keys[i]));
        document.set("pad", kActionNames[i], settings.bindings.padButtons[i]);
    }
    // These words and the palette names below must stay the ones loadPlayerSettings accepts.
    document.set("look", "colour_symbols", settings.colourSymbols ? "true" : "false");
    document.set("look", "palette",
                 settings.palette == BlockPalette::kStandard ? "standard" : "colour-safe");
    // When writing fails the document already holds the new values, so a later save can simply try
    // again.
    if (writeFileAtomically(file, document.text())) return true;
    logError("\n could not save " + file.string());
    return false;
}

}  // namespace mossbrick
