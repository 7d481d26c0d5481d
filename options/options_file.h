#pragma once
// Reading and writing options.dat, the 980-byte image of the Options record,
// and the four speed presets.
#include <filesystem>
#include <functional>

#include "options/options.h"

namespace mossbrick {

// Asks the player how fast the computer is; returns a preset 0..3. The game
// passes its speed dialog, tests pass their own.
using SpeedChooser = std::function<int()>;

inline const std::filesystem::path kOptionsFile = "options.dat";

// Fills the record from the file. An absent file or one of the wrong size
// asks the chooser for a preset and applies it over the defaults; a file that
// exists but cannot be read (a folder, a FIFO, no permission) leaves the
// defaults, logs one line naming it and why, and is never saved over.
void loadOptions(Options& record, const SpeedChooser& chooseSpeed,
                 const std::filesystem::path& file = kOptionsFile);

// Writes the record whole, through a temporary file, so the old file stays
// intact when the new one cannot be written. Returns whether it was saved.
// A file that loadOptions could not read is left alone, with one line.
bool saveOptions(const Options& record, const std::filesystem::path& file = kOptionsFile);

// Sets the speed-dependent members for preset 0 ("snail") .. 3 ("fast").
// Any other mode is stored in init_mode and logged; nothing else changes.
void applyPreset(Options& record, int mode);

// Saves the global record when the program ends normally; the executable
// holds one as a static object so that every normal exit path reaches it.
// Nothing is saved unless loadOptions has finished while the object lived
// (the executable's is made before main runs): a start that ends before
// the speed question is answered (no display, say) leaves no options.dat, so
// the next start asks again.
class SaveOptionsAtExit {
  public:
    SaveOptionsAtExit();
    ~SaveOptionsAtExit();
    SaveOptionsAtExit(const SaveOptionsAtExit&) = delete;
    SaveOptionsAtExit& operator=(const SaveOptionsAtExit&) = delete;

  private:
    int loadsBefore_;
};

}  // namespace mossbrick
