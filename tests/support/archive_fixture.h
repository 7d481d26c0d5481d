#pragma once
// Archives made by a test: a small known picture and a fixture that writes
// a ZIP and opens it as the game's resource archive.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "archive/resource_archive.h"
#include "tests/support/picture_files.h"
#include "tests/support/zip_writer.h"

namespace mossbrick::testing {

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A 2 x 2 PNG with four known colours (one half transparent).
inline std::string smallPng() {
    return encodeRgbaPng(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128});
}

// A test that reads archives it makes itself, placed behind a prefix of
// other bytes the way the game's ZIP sits behind its executable.
class ArchiveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("mossbrick_archive_" + std::to_string(getpid()) + ".bin");
    }
    void TearDown() override {
        archive_.reset();
        std::filesystem::remove(path_);
    }
    ResourceArchive& open(const ZipWriter& zip) {
        zip.write(path_, std::string(4096, '\x7f'));  // stands in for the program's own bytes
        archive_ = std::make_unique<ResourceArchive>("archive_tests", path_);
        return *archive_;
    }

    std::string path_;
    std::unique_ptr<ResourceArchive> archive_;
};

}  // namespace mossbrick::testing
