#pragma once
// PNG and JPEG files made by the tests, in any layout the formats allow, to
// feed the archive's decoders (written with libpng and libjpeg).
#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mossbrick::testing {

struct PngFile {
    int width = 0, height = 0;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    // The rows as the file holds them: packed below 8 bits, 16-bit samples
    // big-endian.
    std::vector<std::uint8_t> rows;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> paletteAlpha;  // tRNS of a palette picture
    std::optional<png_color_16> keyColour;   // tRNS of a grey or RGB picture
};

std::string encodePng(const PngFile& file);

// An 8-bit RGBA PNG of width x height pixels R, G, B, A, top row first.
std::string encodeRgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba);

struct JpegFile {
    int width = 0, height = 0;
    int components = 3;                 // 1 grey, 3 RGB
    std::vector<std::uint8_t> samples;  // top row first
    int quality = 90;
    bool progressive = false;
    bool subsampled = true;  // colour at half the resolution each way (4:2:0)
};

std::string encodeJpeg(const JpegFile& file);

}  // namespace mossbrick::testing
