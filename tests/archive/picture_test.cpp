// Pictures from the archive: only PNG and JPEG within the size limits are
// decoded, and a refusal is one clear line.
#include <gtest/gtest.h>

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

// The first bytes of a BMP file (which SDL2_image decoded once).
std::string bmpBytes() {
    std::string bytes = "BM";
    bytes += std::string("\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0", 24);
    bytes += std::string("\x01\0\x20\0", 4) + std::string(40, '\0');
    return bytes;
}

std::string jpegBytes() {
    testing::JpegFile file;
    file.width = 8;
    file.height = 4;
    for (int i = 0; i < 8 * 4; ++i) file.samples.insert(file.samples.end(), {0x99, 0x66, 0x33});
    return testing::encodeJpeg(file);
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

// The PNG with one byte of its first pixel chunk changed, so that the
// chunk's checksum fails.
std::string damagedPixels(std::string png) {
    png[png.find("IDAT") + 6] ^= 0x55;
    return png;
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
        // Damage the decoders find: libpng and libjpeg report it through
        // handlers that would print it, and libjpeg's would end the game.
        {"PNG with a damaged pixel chunk", damagedPixels(png), 0, ""},
        {"JPEG cut in its pixels", jpeg.substr(0, (jpeg.find("\xff\xda") + jpeg.size()) / 2), 0,
         ""},
        {"JPEG without its end marker", jpeg.substr(0, jpeg.size() - 2), 0, ""},
        {"JPEG with a frame of 5 components", patched(jpeg, startOfFrame(jpeg) + 9, 5, 1), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ::testing::internal::CaptureStderr();
        const std::optional<RgbaPicture> picture = decodeRgbaPicture(c.bytes, "data/case.jpg");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the decoder printed";
        if (c.width == 0) {
            EXPECT_FALSE(picture.has_value());
        } else {
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->width, c.width);
            EXPECT_EQ(picture->rgba.size(),
                      static_cast<std::size_t>(picture->width) * picture->height * 4);
        }
        if (*c.logged == '\0') {
            EXPECT_EQ(log.error(), "");
        } else {
            EXPECT_EQ(lines(log.error()), 1) << log.error();
            EXPECT_NE(log.error().find("picture data/case.jpg "), std::string::npos) << log.error();
            EXPECT_NE(log.error().find(c.logged), std::string::npos) << log.error();
        }
    }
}

}  // namespace
}  // namespace mossbrick
