#pragma once
// The reduced copies of a picture for mipmapping: each level half the size
// of the one before (a side of 1 stays 1), every pixel the rounded mean of
// the 2 x 2 (or 2 x 1) pixels it covers, down to 1 x 1.
#include <vector>

#include "archive/rgba_picture.h"

namespace mossbrick {

// Levels 1, 2, ... of a picture (level 0 is the picture itself).
std::vector<RgbaPicture> halvedLevels(const RgbaPicture& picture);

}  // namespace mossbrick
