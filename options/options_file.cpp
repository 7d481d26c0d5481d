#include "options/options_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "common/atomic_file.h"
#include "common/log.h"
#include "options/options_layout.h"

namespace mossbrick {
namespace {

enum class FileState { Absent, Unreadable, Readable };

FileState probe(const std::filesystem::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f) {
        std::fclose(f);
        return FileState::Readable;
    }
    // Only a file that is not there counts as a first start; one that exists
    // but cannot be opened keeps the defaults rather than asking again.
    int openError = errno;
    std::error_code ec;
    bool present = std::filesystem::exists(file, ec);
    return present || openError != ENOENT ? FileState::Unreadable : FileState::Absent;
}

void askForPreset(Options& record, const SpeedChooser& chooseSpeed) {
    applyPreset(record, chooseSpeed ? chooseSpeed() : record.init_mode);
}

// Counts the loads that settled their record (read, refused, or the speed
// question answered). Before that an exit must not write the defaults: the
// next start would take them for the player's answer and never ask.
int finishedLoads = 0;

void readOptionsFile(Options& record, const SpeedChooser& chooseSpeed,
                     const std::filesystem::path& file) {
    switch (probe(file)) {
        case FileState::Absent:
            askForPreset(record, chooseSpeed);
            return;
        case FileState::Unreadable:
            logError("\n could not open and load  options.dat");
            return;
        case FileState::Readable:
            break;
    }

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logError("\n could not open and load  options.dat");
        return;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);

    if (size == static_cast<std::streamoff>(kOptionsFileSize)) {
        unsigned char image[kOptionsFileSize];
        if (in.read(reinterpret_cast<char*>(image), kOptionsFileSize)) {
            normaliseBoolBytes(image);
            std::memcpy(static_cast<void*>(&record), image, kOptionsFileSize);
            logConsole("\n options loaded from options.dat");
            return;
        }
        logError("\n could not open and load  options.dat");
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
    readOptionsFile(record, chooseSpeed, file);
    ++finishedLoads;
}

bool saveOptions(const Options& record, const std::filesystem::path& file) {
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
