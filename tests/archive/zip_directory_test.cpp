// The archive's central directory checked before PhysicsFS sees it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "archive/zip_directory.h"
#include "tests/support/zip_writer.h"

namespace mossbrick {
namespace {

using testing::ZipWriter;

TEST(ZipDirectory, TellsPlainArchivesFromDamagedOnes) {
    ZipWriter plain;
    plain.add("data/", "");
    plain.add("data/sounds.dat", "wav/rotate.wav\n");
    // The 300 bytes in front stand for the program that an archive may be appended to. The archive
    // itself has two entries.
    const std::string sound = plain.bytes(std::string(300, '\x7f'));
    // The entry count in the end record claims one entry more than there is.
    std::string overcounted = sound;
    // The end record is the last 22 bytes. Its total entry count starts 12 bytes from the end and
    // the count for this disk 14. Both go from 2 to 3, so they still agree and only the walk to
    // entry 3 can notice.
    overcounted[overcounted.size() - 12] += 1;
    overcounted[overcounted.size() - 14] += 1;
    // The directory's size reaches in front of the file's start.
    std::string oversized = plain.bytes();
    // This is the highest byte of the little-endian directory size, which becomes at least
    // 0x7f000000, about 2.1 billion bytes.
    oversized[oversized.size() - 7] = '\x7f';

    struct Case {
        const char* name;
        std::string bytes;
        ZipDirectoryVerdict::Kind kind;
        const char* reason;
    };
    // The last case drops the 18 bytes just before the end record and keeps the record itself.
    const Case cases[] = {
        {"plain, behind a program", sound, ZipDirectoryVerdict::kSound, ""},
        {"no archive at all", std::string(5000, 'x'), ZipDirectoryVerdict::kNoArchive, ""},
        {"an entry more than there is", overcounted, ZipDirectoryVerdict::kRefused,
         "entry 3 of its directory is damaged"},
        {"directory larger than the file", oversized, ZipDirectoryVerdict::kRefused,
         "its directory is larger than the file"},
        {"cut inside the directory",
         sound.substr(0, sound.size() - 40) + sound.substr(sound.size() - 22),
         ZipDirectoryVerdict::kRefused, "of its directory is"},
    };
    const std::string file = ::testing::TempDir() + "zip_directory_case.bin";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is checked. Opening it also empties it of the previous case.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const ZipDirectoryVerdict verdict = checkZipDirectory(file);
        EXPECT_EQ(verdict.kind, c.kind);
        EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
    }
    std::remove(file.c_str());
}

}  // namespace
}  // namespace mossbrick
