#pragma once
// The player's own settings beside options.dat, in settings.ini: key and
// pad bindings of the game's actions and the look of colour-safe blocks.
// options.dat keeps its fixed 980 bytes; whatever we add goes here.
//
// A missing file means the defaults. A value that cannot be read is named
// on one line of the error log and replaced by its default. Saving keeps
// every line of the file that this does not own (comments, unknown keys).
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "options/ini_document.h"

namespace mossbrick {

inline const std::filesystem::path kSettingsFile = "settings.ini";

// The actions a player can bind, in the order the options window lists them.
enum class GameAction { kLeft, kRight, kTurn, kDown, kDrop, kPause };
inline constexpr int kGameActionCount = 6;
// "left", "right", "turn", "down", "drop", "pause": the keys of the file.
std::string_view actionName(GameAction action);

// Key codes are X key symbols (game/key_codes.h); pad buttons are the names
// of SDL's game-controller buttons ("a", "b", "start", "dpleft" ...).
struct Bindings {
    std::array<int, kGameActionCount> keys;
    std::array<std::string, kGameActionCount> padButtons;

    int key(GameAction a) const { return keys[static_cast<int>(a)]; }
    const std::string& padButton(GameAction a) const { return padButtons[static_cast<int>(a)]; }
    // The action bound to a key or button; false when none is.
    bool actionForKey(int key, GameAction& action) const;
    bool actionForPadButton(std::string_view button, GameAction& action) const;
};

// Today's keys (arrows, Space, P) and the pad's d-pad, A, B and Start.
Bindings defaultBindings();

// Binds `action` to `key`, unless another action has it already or the key
// is kept for the windows (Escape, O, Home): then nothing changes and
// `refusal` says why in a line for the options window.
bool bindKey(Bindings& bindings, GameAction action, int key, std::string& refusal);
bool bindPadButton(Bindings& bindings, GameAction action, std::string_view button,
                   std::string& refusal);

// Colour-vision palettes of the blocks.
enum class BlockPalette { kStandard, kColourSafe };

struct PlayerSettings {
    Bindings bindings = defaultBindings();
    bool colourSymbols = false;  // a symbol per colour on the blocks' faces
    BlockPalette palette = BlockPalette::kStandard;
};

// The name of a key in the file ("Left", "space", "p", "F5" ...), and back.
// Keys without a name are written as 0x and their code in hexadecimal.
std::string keyName(int key);
bool keyFromName(std::string_view name, int& key);

// The desktop's own key names (on X the key-symbol names, such as "KP_Add"
// or "bracketleft"), which keyName and keyFromName use for every key beyond
// their short list; the program installs them at start-up, before the
// settings are read. `name` returns "" for a key it cannot name; either
// function may be null.
struct KeyNaming {
    std::string (*name)(int key) = nullptr;
    bool (*key)(std::string_view name, int& key) = nullptr;
};
void setKeyNaming(KeyNaming naming);
// Whether `name` is one of SDL's game-controller button names.
bool isPadButtonName(std::string_view name);

// Reads the file into `settings` (defaults for what is missing or bad) and
// keeps its document in `document` for the next save.
void loadPlayerSettings(PlayerSettings& settings, IniDocument& document,
                        const std::filesystem::path& file = kSettingsFile);
// Writes the settings into `document` and the document to the file,
// atomically; false (the old file untouched, one error line) on failure.
bool savePlayerSettings(const PlayerSettings& settings, IniDocument& document,
                        const std::filesystem::path& file = kSettingsFile);

}  // namespace mossbrick
