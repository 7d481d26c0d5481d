#pragma once
// The reduced copies of a picture for mipmapping: each level half the size
// of the one before (a side of 1 stays 1), every pixel the rounded mean of
// the 2 x 2 (or 2 x 1) pixels it covers, down to 1 x 1. Pixels are 4 bytes
// (R, G, B, A), rows top to bottom without padding.
#include <cstdint>
#include <vector>

namespace mossbrick {

struct PictureLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Levels 1, 2, ... of a width x height picture (level 0 is the picture).
std::vector<PictureLevel> halvedLevels(const std::uint8_t* rgba, int width, int height);

}  // namespace mossbrick
