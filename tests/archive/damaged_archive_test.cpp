// Damaged and crafted archives and pictures: refused quickly, with one clear
// line, and the game goes on without the data.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "archive/picture.h"
#include "archive/resource_archive.h"
#include "archive/zip_directory.h"
#include "common/log.h"
#include "tests/support/archive_fixture.h"

namespace mossbrick {
namespace {

using testing::ArchiveFixture;
using testing::smallPng;
using testing::ZipWriter;

int lines(const std::string& log) {
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

// A symbolic link whose target has a component starting with a dot made
// PhysicsFS loop for ever in the first look-up of the member; the game hung
// at start-up with no window and no message.
TEST_F(ArchiveFixture, ADirectoryWithSymbolicLinksIsRefusedAtMountWithOneLine) {
    // The last target has no dot in front and names a member that exists; it is refused too, since
    // the link itself is the reason.
    for (const char* target : {"data/.x", "data/..x", "data/sounds.dat"}) {
        SCOPED_TRACE(target);
        ZipWriter zip;
        zip.add("data/sounds.dat", "wav/rotate.wav\n");
        zip.addSymlink("data/textures.dat", target);
        // Capturing starts before the archive is opened, because the line is logged at the mount.
        LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        ResourceArchive& archive = open(zip);
        std::string bytes;
        EXPECT_FALSE(archive.readFile("data/textures.dat", bytes));
        EXPECT_FALSE(archive.readFile("data/sounds.dat", bytes)) << "nothing of it is used";
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // The two failed reads after the mount must not add lines of their own.
        EXPECT_EQ(lines(log.error()), 1) << log.error();
        EXPECT_NE(log.error().find("is damaged (it holds a symbolic link, \"data/textures.dat\"); "
                                   "the game runs without its data."),
                  std::string::npos)
            << log.error();
        // PhysicsFS keeps one state for the whole process, so this archive is closed before the
        // next round opens another.
        archive_.reset();
    }
}

TEST(ZipDirectory, TellsPlainArchivesFromDamagedOnes) {
    ZipWriter plain;
    plain.add("data/", "");
    plain.add("data/sounds.dat", "wav/rotate.wav\n");
    // The 300 bytes in front play the part of the program that carries the archive.
    const std::string sound = plain.bytes(std::string(300, '\x7f'));
    // The entry count in the end record claims one entry more than there is.
    std::string overcounted = sound;
    // The end record is the last 22 bytes, with the entry counts at its offsets 8 and 10. These
    // are the low bytes of both, raised from 2 to 3, so the reader looks for a third entry that is
    // not there.
    overcounted[overcounted.size() - 12] += 1;
    overcounted[overcounted.size() - 14] += 1;
    // The directory's size reaches in front of the file's start.
    std::string oversized = plain.bytes();
    // The highest byte of the directory's size, at offsets 12 to 15 of the end record; the size
    // becomes more than 2 billion.
    oversized[oversized.size() - 7] = '\x7f';

    struct Case {
        const char* name;
        std::string bytes;
        ZipDirectoryVerdict::Kind kind;
        const char* reason;
    };
    // The last case leaves out the 18 bytes in front of the 22-byte end record, so the directory
    // loses its tail while the record still claims all of it.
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
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before it is checked.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const ZipDirectoryVerdict verdict = checkZipDirectory(file);
        EXPECT_EQ(verdict.kind, c.kind);
        // An empty reason is found in any text, so for those cases only the kind is checked.
        EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
    }
    std::remove(file.c_str());
}

// readFile used to allocate and zero the claimed length before reading: a
// member claiming 4 GB took 4 GB or ended the game with std::bad_alloc.
TEST_F(ArchiveFixture, AClaimedSizeIsNotBelievedBeforeTheBytesArrive) {
    struct Case {
        std::uint32_t claimed;
        bool logged;  // beyond what the archive can hold
    };
    // Both claims exceed the fourteen bytes stored. The smaller one is not turned down as
    // impossible, so the read itself has to fail when the bytes run out.
    for (Case c : {Case{0xfffffff0u, true}, Case{150000, false}}) {
        SCOPED_TRACE(c.claimed);
        ZipWriter zip;
        zip.add("data/sounds.dat", "wav/rotate.wav\n");
        zip.addTruncated("data/huge.jpg", "fourteen bytes", c.claimed);
        LogCapture log;
        ResourceArchive& archive = open(zip);
        // A marker: a failed read must leave the caller's string as it was.
        std::string bytes = "before";
        EXPECT_FALSE(archive.readFile("data/huge.jpg", bytes));
        EXPECT_EQ(bytes, "before");
        EXPECT_EQ(archive.loadRgbaImage("data/huge.jpg"), nullptr);
        EXPECT_EQ(log.error().find("claims " + std::to_string(c.claimed) +
                                   " bytes, more than the "
                                   "archive can hold; not read.") != std::string::npos,
                  c.logged)
            << log.error();
        EXPECT_TRUE(archive.readFile("data/sounds.dat", bytes)) << "the other members stay";
        archive_.reset();
    }
}

std::string bmpBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    std::string bytes(1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument 0 keeps the stream open, so its position can still be read as the length
    // of the picture.
    SDL_SaveBMP_RW(s, out, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return bytes;
}

std::string jpegBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xff336699);
    const std::string path = ::testing::TempDir() + "picture_case.jpg";
    IMG_SaveJPG(s, path.c_str(), 90);
    SDL_FreeSurface(s);
    std::string bytes = testing::slurp(path);
    std::remove(path.c_str());
    return bytes;
}

// Big-endian 16 or 32 bits at `at`.
std::string patched(std::string bytes, std::size_t at, std::uint32_t value, int size) {
    // Highest byte first: 60000 is 0xea60, so with size 2 the first byte becomes 0xea and the
    // second 0x60.
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * (size - 1 - i))) & 0xff);
    return bytes;
}

// Finds the marker of a baseline JPEG's frame header. Behind its two bytes come a length of two
// and a precision of one, so the height is at offset 5 and the width at offset 7.
std::size_t startOfFrame(const std::string& jpeg) {
    return jpeg.find("\xff\xc0");
}

TEST(Pictures, OnlyPngAndJpegWithinTheLimitsAreDecoded) {
    const std::string png = smallPng();
    const std::string jpeg = jpegBytes();
    // The cases below patch at offsets from this position, which would fall outside the string
    // without a match.
    ASSERT_NE(startOfFrame(jpeg), std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        int width;           // 0: refused
        const char* logged;  // part of the one error line, or "" for none
    };
    // In a PNG the width is at byte 16 and the height at byte 20, and the header chunk ends at
    // byte 33, which is where the oversized chunk is put in. The checksums are not renewed after
    // patching.
    const Case cases[] = {
        {"PNG", png, 2, ""},
        {"JPEG", jpeg, 8, ""},
        {"BMP, which SDL2_image would decode", bmpBytes(), 0, ""},
        {"SVG text", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>", 0, ""},
        {"bytes any format might take", std::string(657, '\x01'), 0, ""},
        {"PNG cut short", png.substr(0, 40), 0, ""},
        // libpng read the claimed length through SDL2_image for minutes.
        {"PNG chunk claiming 2 GB",
         png.substr(0, 33) + patched(std::string(12, 'x'), 0, 0x7ffffff0, 4).replace(4, 4, "tEXt") +
             png.substr(33),
         0, ""},
        {"PNG 100000 wide", patched(png, 16, 100000, 4), 0,
         "is 100000 x 2 pixels, more than 4096 x 4096"},
        {"PNG 4096 x 4097", patched(patched(png, 16, 4096, 4), 20, 4097, 4), 0, "is 4096 x 4097"},
        {"PNG without pixels", patched(png, 16, 0, 4), 0, "has no pixels; not loaded."},
        {"JPEG 60000 high", patched(jpeg, startOfFrame(jpeg) + 5, 60000, 2), 0,
         "is 8 x 60000 pixels"},
        {"JPEG without pixels", patched(jpeg, startOfFrame(jpeg) + 7, 0, 2), 0, "has no pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Each case gets the same .jpg name, and the PNG must still decode, so the bytes decide
        // the format and not the name.
        SDL_Surface* surface = decodeRgbaPicture(c.bytes, "data/case.jpg");
        if (c.width == 0) {
            EXPECT_EQ(surface, nullptr);
        } else {
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->w, c.width);
            // A JPEG has no alpha, yet it must come out in the same four-byte format as a PNG.
            EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        }
        if (*c.logged == '\0') {
            EXPECT_EQ(log.error(), "");
        } else {
            EXPECT_EQ(lines(log.error()), 1) << log.error();
            EXPECT_NE(log.error().find("picture data/case.jpg "), std::string::npos) << log.error();
            EXPECT_NE(log.error().find(c.logged), std::string::npos) << log.error();
        }
        // SDL takes null here, so the refused cases need no branch.
        SDL_FreeSurface(surface);
    }
}

}  // namespace
}  // namespace mossbrick
