/*
 * Builds each level from the one finished just before it, so the source picture is read only for
 * the first level and rounding carries on down the chain.
 */
#include "archive/picture_levels.h"

#include <algorithm>

namespace mossbrick {

std::vector<RgbaPicture> halvedLevels(const RgbaPicture& picture) {
    std::vector<RgbaPicture> levels;
    levels.reserve(32);  // more than the halvings of any side
    const std::uint8_t* from = picture.rgba.data();
    int w = picture.width, h = picture.height;
    while (w > 1 || h > 1) {
        RgbaPicture level;
        // Halving rounds down, so an odd side loses its last column: width 5 gives 2, which reads
        // columns 0 to 3.
        level.width = std::max(w / 2, 1);
        level.height = std::max(h / 2, 1);
        level.rgba.resize(static_cast<std::size_t>(level.width) * level.height * 4);
        // Which source pixels a target pixel covers along each side.
        const int dx = w > 1 ? 1 : 0, dy = h > 1 ? 1 : 0;
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) {
                const int sx = x * (dx + 1), sy = y * (dy + 1);
                const std::uint8_t* a = from + (static_cast<std::size_t>(sy) * w + sx) * 4;
                // Along a side of 1 the step is 0, so the same pixel counts twice and dividing by
                // 4 still gives the mean.
                const std::uint8_t* b = a + dx * 4;
                const std::uint8_t* c = a + static_cast<std::size_t>(dy) * w * 4;
                const std::uint8_t* d = c + dx * 4;
                std::uint8_t* out =
                    &level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4];
                for (int k = 0; k < 4; ++k)
                    out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        levels.push_back(std::move(level));
        // Read from the stored level, since `level` was moved from.
        from = levels.back().rgba.data();
        w = levels.back().width;
        h = levels.back().height;
    }
    return levels;
}

}  // namespace mossbrick
