#include "options/options_file.h"

#include <cstring>
#include <string>

#include "common/atomic_file.h"
#include "common/checked_file.h"
#include "common/log.h"
#include "options/options_layout.h"

namespace mossbrick {
namespace {

void askForPreset(Options& record, const SpeedChooser& chooseSpeed) {
    applyPreset(record, chooseSpeed ? chooseSpeed() : record.init_mode);
}

// Counts the loads that settled their record (read, refused, or the speed
// question answered). Before that an exit must not write the defaults: the
// next start would take them for the player's answer and never ask.
int finishedLoads = 0;

void readOptionsFile(Options& record, const SpeedChooser& chooseSpeed,
                     const std::filesystem::path& file) {
    const CheckedFile check = readRegularFile(file);
    if (check.state == CheckedFile::State::kMissing) {
        askForPreset(record, chooseSpeed);
        return;
    }
    // Only a file that is not there counts as a first start; one that exists
    // but cannot be read keeps the defaults rather than asking again.
    if (check.unreadable()) {
        noteUnreadFile(file);
        logError(unreadableFileLine("options.dat", check,
                                    "keeping the default options and leaving the file alone"));
        return;
    }
    if (check.bytes.size() == kOptionsFileSize) {
        unsigned char image[kOptionsFileSize];
        std::memcpy(image, check.bytes.data(), kOptionsFileSize);
        normaliseBoolBytes(image);
        std::memcpy(static_cast<void*>(&record), image, kOptionsFileSize);
        logConsole("\n options loaded from options.dat");
        return;
    }

    logConsole("\n filesize of options.dat differs from needed size of " +
               std::to_string(kOptionsFileSize) +
               " bytes. Probably you have updated to a newer version of this tetris program. "
               "simply re-adjust your settings and restart.");
    askForPreset(record, chooseSpeed);
}

}  // namespace

void loadOptions(Options& record, const SpeedChooser& chooseSpeed,
                 const std::filesystem::path& file) {
    forgetUnreadFile(file);
    readOptionsFile(record, chooseSpeed, file);
    ++finishedLoads;
}

bool saveOptions(const Options& record, const std::filesystem::path& file) {
    if (leaveUnreadFileAlone(file)) return false;
    logError("\nsize of option:" + std::to_string(kOptionsFileSize));
    std::string_view image(reinterpret_cast<const char*>(&record), kOptionsFileSize);
    if (!writeFileAtomically(file, image)) {
        logError("\n could NOT save options to options.dat");
        return false;
    }
    logConsole("\n options saved to options.dat");
    return true;
}

SaveOptionsAtExit::SaveOptionsAtExit() : loadsBefore_(finishedLoads) {}

SaveOptionsAtExit::~SaveOptionsAtExit() {
    if (finishedLoads != loadsBefore_) saveOptions(options);
}

}  // namespace mossbrick
