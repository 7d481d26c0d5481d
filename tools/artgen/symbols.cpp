// The symbol atlas of the colour-safe blocks: one bold white symbol with a
// dark rim per block colour, so that players who cannot tell the colours
// apart can tell the blocks apart.
#include <cmath>
#include <utility>
#include <vector>

#include "pictures.h"

namespace artgen {

namespace {

using Points = std::vector<std::pair<float, float>>;

constexpr float kPi = 3.14159265f;

// A regular polygon or star around (cx, cy): `corners` points, every other
// one at `inner` times the radius when inner < 1. The first points up.
Points ring(float cx, float cy, float radius, int corners, float inner) {
    Points points;
    const int count = inner < 1 ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        const float angle = -kPi / 2 + 2 * kPi * i / count;
        const float r = (inner < 1 && i % 2) ? radius * inner : radius;
        points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return points;
}

// The signed distance of symbol `kind` (0 ring, 1 cross, 2 triangle,
// 3 square, 4 diamond, 5 star) centred in a cell of `size` pixels.
float symbolDistance(int kind, float x, float y, float cx, float cy, float size) {
    const float r = size * 0.34f;
    switch (kind) {
        case 0:
            // A ring rather than a disc, which a small square resembles.
            return std::abs(sdCircle(x, y, cx, cy, r * 0.72f)) - size * 0.1f;
        case 1: {
            const float bar = size * 0.085f, arm = r * 0.78f;
            return std::min(sdSegment(x, y, cx - arm, cy - arm, cx + arm, cy + arm),
                            sdSegment(x, y, cx - arm, cy + arm, cx + arm, cy - arm)) -
                   bar;
        }
        case 2:
            // Lowered a little so that it sits in the middle to the eye.
            return sdPolygon(x, y, ring(cx, cy + r * 0.18f, r * 1.12f, 3, 1));
        case 3:
            return sdRoundedBox(x, y, cx, cy, r * 0.8f, r * 0.8f, size * 0.03f);
        case 4:
            return sdPolygon(x, y, ring(cx, cy, r * 1.1f, 4, 1));
        default:
            return sdPolygon(x, y, ring(cx, cy + r * 0.06f, r * 1.12f, 5, 0.45f));
    }
}

}  // namespace

Canvas paintSymbolAtlas() {
    const int size = 256, cell = size / kSymbolAtlasColumns;
    const float rim = cell * 0.07f;
    Canvas c(size, size);
    const Rgba dark = {0.05f, 0.06f, 0.08f, 0.9f};
    const Rgba white = {1, 1, 1, 1};
    for (int colour = kFirstSymbolColour; colour <= kLastSymbolColour; ++colour) {
        const float x0 = static_cast<float>(colour % kSymbolAtlasColumns * cell);
        const float y0 = static_cast<float>(colour / kSymbolAtlasColumns * cell);
        const float cx = x0 + cell / 2.0f, cy = y0 + cell / 2.0f;
        const int kind = colour - kFirstSymbolColour;
        auto shape = [&](float x, float y) { return symbolDistance(kind, x, y, cx, cy, cell); };
        auto constant = [](Rgba colourOf) { return [colourOf](float, float) { return colourOf; }; };
        c.fill([&](float x, float y) { return shape(x, y) - rim; }, constant(dark), x0, y0,
               x0 + cell, y0 + cell);
        c.fill(shape, constant(white), x0, y0, x0 + cell, y0 + cell);
    }
    return c;
}

}  // namespace artgen
