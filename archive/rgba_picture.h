#pragma once
// A decoded picture as OpenGL textures and toolkit images take it: 4 bytes a
// pixel (R, G, B, A), rows top to bottom without padding.
#include <cstdint>
#include <vector>

namespace mossbrick {

struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

}  // namespace mossbrick
