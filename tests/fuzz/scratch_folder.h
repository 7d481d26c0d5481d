#pragma once
// A folder of this process's own for targets whose code under test reads
// and writes real files: in memory where the machine offers it (/dev/shm),
// so the many files of a fuzz run never reach a disk.
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path fuzzScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path own = base / ("mossbrick-fuzz-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(own);
    return own;
}
