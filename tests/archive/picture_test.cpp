// Pictures from the archive: only PNG and JPEG within the size limits are
// decoded, and a refusal is one clear line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "archive/picture.h"
#include "common/log.h"
#include "tests/support/archive_fixture.h"

namespace mossbrick {
namespace {

using testing::smallPng;

int lines(const std::string& log) {
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

std::string bmpBytes() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    std::string bytes(1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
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
    std::string bigEndian;
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bigEndian += static_cast<char>((value >> shift) & 0xff);
    return bytes.replace(at, bigEndian.size(), bigEndian);
}

std::size_t startOfFrame(const std::string& jpeg) {
    return jpeg.find("\xff\xc0");
}

TEST(Pictures, OnlyPngAndJpegWithinTheLimitsAreDecoded) {
    const std::string png = smallPng();
    const std::string jpeg = jpegBytes();
    ASSERT_NE(startOfFrame(jpeg), std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        int width;           // 0: refused
        const char* logged;  // part of the one error line, or "" for none
    };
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
        SDL_Surface* surface = decodeRgbaPicture(c.bytes, "data/case.jpg");
        if (c.width == 0) {
            EXPECT_EQ(surface, nullptr);
        } else {
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->w, c.width);
            EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        }
        if (*c.logged == '\0') {
            EXPECT_EQ(log.error(), "");
        } else {
            EXPECT_EQ(lines(log.error()), 1) << log.error();
            EXPECT_NE(log.error().find("picture data/case.jpg "), std::string::npos) << log.error();
            EXPECT_NE(log.error().find(c.logged), std::string::npos) << log.error();
        }
        SDL_FreeSurface(surface);
    }
}

}  // namespace
}  // namespace mossbrick
