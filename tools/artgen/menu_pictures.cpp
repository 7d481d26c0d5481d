// The pictures of the windows around the game: the start-up splash, the
// quick-start thumbnails and the speed-dialog pictures.
#include <cmath>
#include <string>

#include "pictures.h"
#include "stroke_font.h"

namespace artgen {

namespace {

// The block colours of the game (red, green, blue, yellow, magenta, cyan).
const Rgba kBlockColours[] = {rgb(0xd8453a), rgb(0x4caf3e), rgb(0x3f6fd8),
                              rgb(0xe8c23a), rgb(0xb84fc8), rgb(0x3fc0c8)};

// A flat bevelled block of `size` pixels with its top left at (x, y).
void paintFlatBlock(Canvas& c, float x, float y, float size, Rgba colour) {
    const float b = std::max(1.5f, size * 0.16f);
    auto quad = [&](std::vector<std::pair<float, float>> pts, Rgba col) {
        c.fill([&](float px, float py) { return sdPolygon(px, py, pts); },
               [col](float, float) { return col; }, x - 1, y - 1, x + size + 1, y + size + 1);
    };
    quad({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}}, scaled(colour, 0.62f));
    quad({{x, y}, {x + size, y}, {x + size - b, y + b}, {x + b, y + b}},
         mix(colour, {1, 1, 1, 1}, 0.45f));
    quad({{x, y}, {x + b, y + b}, {x + b, y + size - b}, {x, y + size}},
         mix(colour, {1, 1, 1, 1}, 0.2f));
    c.fill(
        [&](float px, float py) {
            return sdRoundedBox(px, py, x + size / 2, y + size / 2, size / 2 - b, size / 2 - b,
                                0.5f);
        },
        [&](float, float py) { return mix(colour, scaled(colour, 0.82f), (py - y) / size); }, x, y,
        x + size, y + size);
}

// An isometric cube: grid cell (i, j) on level k, edge `a` pixels, the
// scene's origin at (ox, oy). Moss grows on top when `mossy` is set.
void paintCube(Canvas& c, float ox, float oy, float a, int i, int j, int k, Rgba colour,
               bool mossy) {
    const float cx = ox + (i - j) * a * 0.866f, cy = oy + (i + j) * a * 0.5f - k * a;
    const std::pair<float, float> top = {cx, cy - a}, right = {cx + a * 0.866f, cy - a * 0.5f},
                                  left = {cx - a * 0.866f, cy - a * 0.5f}, front = {cx, cy};
    const std::pair<float, float> rightLow = {right.first, right.second + a},
                                  leftLow = {left.first, left.second + a},
                                  frontLow = {front.first, front.second + a};
    const float x0 = cx - a, x1 = cx + a, y0 = cy - a - 1, y1 = cy + a + 1;
    auto face = [&](std::vector<std::pair<float, float>> pts, Rgba col, float grainScale) {
        c.fill([&](float px, float py) { return sdPolygon(px, py, pts); },
               [&](float px, float py) {
                   const float g = fbm2(px / 4, py / 4, 3, 301) - 0.5f;
                   return scaled(col, 1 + g * grainScale);
               },
               x0, y0, x1, y1);
        // A thin darker seam along every edge.
        for (std::size_t e = 0; e < pts.size(); ++e) {
            const auto p = pts[e], q = pts[(e + 1) % pts.size()];
            c.fill(
                [&](float px, float py) {
                    return sdSegment(px, py, p.first, p.second, q.first, q.second) - 0.6f;
                },
                [&](float, float) { return scaled(col, 0.55f); }, x0, y0, x1, y1);
        }
    };
    face({top, right, front, left}, mix(colour, {1, 1, 1, 1}, 0.25f), 0.25f);
    face({left, front, frontLow, leftLow}, scaled(colour, 0.82f), 0.25f);
    face({front, right, rightLow, frontLow}, scaled(colour, 0.58f), 0.25f);
    if (mossy) {
        std::vector<std::pair<float, float>> cap = {top, right, front, left};
        c.fill(
            [&](float px, float py) {
                const float inset = sdPolygon(px, py, cap);
                const float patch = fbm2(px / 6, py / 6, 4, 311 + i * 7 + j * 13);
                return std::max(inset, (0.48f - patch) * 30);
            },
            [&](float px, float py) {
                return mix(rgb(0x35701f), rgb(0x97cf47), fbm2(px / 2.5f, py / 2.5f, 3, 312));
            },
            x0, y0, x1, y1);
    }
}

void paintTitle(Canvas& c, const std::string& text, float x, float baseline, float unit,
                float advance, float pen, Rgba top, Rgba bottom, float y0, float y1) {
    StrokeStyle style;
    style.penRadius = pen;
    style.outlineWidth = pen * 0.7f;
    style.outline = rgb(0x102018);
    style.shadowOffset = pen * 0.8f;
    style.shadowAlpha = 0.45f;
    TextPlacement place;
    place.originX = x;
    place.baselineY = baseline;
    place.unitX = unit;
    place.unitY = unit * 1.2f;
    place.advance = advance;
    paintStrokes(
        c, textSegments(text, place), style,
        [&](float, float y) { return mix(top, bottom, clamp01((y - y0) / (y1 - y0))); }, 0,
        y0 - pen * 3, c.width(), y1 + pen * 4);
}

}  // namespace

Canvas paintIcon(int size) {
    const float s = static_cast<float>(size);
    Canvas c(size, size);
    // A rounded tile of evening sky with a dark moor at its foot.
    const float corner = s * 0.18f;
    c.fill(
        [&](float x, float y) {
            return sdRoundedBox(x, y, s / 2, s / 2, s / 2 - 0.5f, s / 2 - 0.5f, corner);
        },
        [&](float, float y) {
            const float v = y / s;
            Rgba sky = mix(rgb(0x2a4470), rgb(0x8a7fa6), smoothstep(0.0f, 0.7f, v));
            if (v > 0.72f) sky = mix(rgb(0x2f4a2a), rgb(0x16240f), (v - 0.72f) / 0.28f);
            return sky;
        },
        0, 0, s, s);
    // Three mossy cubes in an L, the game's rigid tile resting on the moor;
    // fewer, larger shapes at the small sizes so the icon stays readable.
    const float a = s * 0.2f;
    const float ox = s * 0.5f, oy = s * 0.45f;
    paintCube(c, ox, oy, a, 1, 0, 0, kBlockColours[0], false);
    paintCube(c, ox, oy, a, 0, 1, 0, kBlockColours[2], size >= 32);
    paintCube(c, ox, oy, a, 1, 1, 0, kBlockColours[1], size >= 32);
    paintCube(c, ox, oy, a, 1, 1, 1, kBlockColours[3], size >= 32);
    return c;
}

Canvas paintSplash() {
    Canvas c(600, 440);
    // Evening sky over a moor.
    c.shade([&](float x, float y) {
        const float v = y / 440;
        Rgba sky = mix(rgb(0x22365c), rgb(0x7f7aa0), smoothstep(0.0f, 0.55f, v));
        sky = mix(sky, rgb(0xf0b878), smoothstep(0.45f, 0.72f, v) * 0.8f);
        const float hill = 300 + 26 * (fbm2(x / 130, 0.5f, 4, 401) - 0.5f) - 0.05f * x;
        if (y > hill) sky = mix(rgb(0x2f4a2a), rgb(0x13200f), clamp01((y - hill) / 120));
        return sky;
    });
    // A pile of mossy blocks on the right, as falling tiles leave them.
    struct Cube {
        int i, j, k, colour;
        bool moss;
    };
    const Cube pile[] = {
        {0, 2, 0, 0, false}, {1, 2, 0, 0, false}, {2, 2, 0, 1, false}, {0, 1, 0, 2, false},
        {1, 1, 0, 3, false}, {2, 1, 0, 3, false}, {0, 0, 0, 2, false}, {1, 0, 0, 1, false},
        {2, 0, 0, 4, false}, {0, 2, 1, 0, true},  {1, 2, 1, 5, false}, {0, 1, 1, 2, true},
        {1, 1, 1, 5, false}, {2, 2, 1, 1, true},  {1, 2, 2, 5, true},  {1, 1, 2, 5, true},
    };
    // Draw back to front: the viewer looks from +i, +j, +k, so cubes with a
    // larger i + j + k are nearer.
    for (int depth = 0; depth <= 6; ++depth)
        for (const Cube& q : pile)
            if (q.i + q.j + q.k == depth) {
                const bool topmost = [&] {
                    for (const Cube& o : pile)
                        if (o.i == q.i && o.j == q.j && o.k == q.k + 1) return false;
                    return true;
                }();
                paintCube(c, 470, 270, 34, q.i, q.j, q.k, kBlockColours[q.colour],
                          q.moss && topmost);
            }
    // A tile still falling above the pile.
    paintCube(c, 470, 270, 34, 1, 0, 5, kBlockColours[3], false);
    paintCube(c, 470, 270, 34, 1, 0, 6, kBlockColours[3], false);
    paintCube(c, 470, 270, 34, 2, 0, 6, kBlockColours[3], false);

    paintTitle(c, "Mossbrick", 30, 150, 5.4f, 44, 5.3f, rgb(0xc8ef7a), rgb(0x3f8a24), 80, 150);
    paintTitle(c, "a falling-block puzzle", 44, 205, 2.1f, 17.5f, 1.8f, rgb(0xf4efe4),
               rgb(0xc9c0ae), 180, 205);
    // A dark band under the progress bar.
    c.fill([&](float x, float y) { return sdRoundedBox(x, y, 305, 417.5f, 290, 20, 6); },
           Rgba{0.03f, 0.05f, 0.04f, 0.55f});
    return c;
}

Canvas paintThumbnail(int kind) {
    const int w = 100, h = 72;
    Canvas c(w, h);
    c.shade([&](float, float y) { return mix(rgb(0x26304a), rgb(0x10141f), y / h); });
    const float cell = 8;
    const float left = 10, bottom = h - 4;  // field of 10 x 8 cells
    // Field frame.
    c.fill(
        [&](float x, float y) {
            const float outer = sdRoundedBox(x, y, left + 40, bottom - 32, 42, 34, 2);
            const float inner = sdRoundedBox(x, y, left + 40, bottom - 32, 40, 32, 1);
            return std::max(outer, -inner);
        },
        rgb(0x8a93a8));
    auto block = [&](int col, int row, int colour) {
        paintFlatBlock(c, left + col * cell, bottom - (row + 1) * cell, cell,
                       kBlockColours[colour]);
    };
    if (kind == 0) {
        // Classic rows: nearly full rows and a T tile coming down.
        const char* rows[] = {"0113322-00", "01-332441", "22-1-"};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; rows[r][col]; ++col)
                if (rows[r][col] != '-') block(col, r, rows[r][col] - '0');
        block(3, 5, 4), block(4, 5, 4), block(5, 5, 4), block(4, 4, 4);
        block(8, 6, 5), block(8, 5, 5), block(9, 5, 5);
    } else if (kind == 1) {
        // Colour lines: a row of four equal colours lights up.
        const char* rows[] = {"3012013201", "1220310-23", "03-21-3", "1-"};
        for (int r = 0; r < 4; ++r)
            for (int col = 0; rows[r][col]; ++col)
                if (rows[r][col] != '-') block(col, r, rows[r][col] - '0');
        for (int col = 2; col < 6; ++col) {
            c.fill(
                [&](float x, float y) {
                    return sdRoundedBox(x, y, left + col * cell + 4, bottom - 3.5f * cell, 5.5f,
                                        5.5f, 2) /
                           2.0f;
                },
                rgb(0xfff6c0, 0.6f));
        }
        for (int col = 2; col < 6; ++col) block(col, 3, 3);
        block(6, 6, 2), block(7, 6, 2), block(7, 5, 1);
    } else {
        // Complex tiles: a plus, a U and a long S from the larger sets.
        const int plus[][2] = {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}};
        const int u[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}};
        const int s[][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}};
        for (auto& p : plus) block(p[0], p[1], 0);
        for (auto& p : u) block(3 + p[0], p[1], 2);
        for (auto& p : s) block(6 + p[0], p[1], 3);
        block(9, 0, 1), block(9, 1, 1), block(4, 1, 5);
        const int falling[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {1, 2}, {0, 2}};
        for (auto& p : falling) block(3 + p[0], 4 + p[1], 4);
    }
    return c;
}

Canvas paintSpeedPicture(int level) {
    const int w = 128, h = 64;
    Canvas c(w, h);
    c.shade([&](float, float y) { return mix(rgb(0x3a4660), rgb(0x1a2030), y / h); });
    // A dial whose needle and lit arc show the speed.
    const float cx = 34, cy = 36, r = 24;
    const float startAngle = 210, sweep = 240;  // degrees, clockwise from the left
    const float needle = startAngle - sweep * (0.12f + 0.26f * level);
    auto ring = [&](float from, float to, Rgba colour, float width) {
        c.fill(
            [&](float x, float y) {
                float a = std::atan2(cy - y, x - cx) * 180 / 3.14159265f;
                if (a < -90) a += 360;  // angles from -90 to 270
                const float d = std::fabs(std::hypot(x - cx, y - cy) - r) - width;
                const bool inside = a <= from && a >= to;
                return inside ? d : std::max(d, 1.0f);
            },
            colour);
    };
    c.fill([&](float x, float y) { return sdCircle(x, y, cx, cy, r + 5); }, rgb(0x0d1118));
    ring(startAngle, startAngle - sweep, rgb(0x4a5468), 2.5f);
    const Rgba speedColour = mix(rgb(0x5ac85a), rgb(0xe8503a), level / 3.0f);
    ring(startAngle, needle, speedColour, 2.5f);
    const float na = needle * 3.14159265f / 180;
    c.fill(
        [&](float x, float y) {
            return sdSegment(x, y, cx, cy, cx + std::cos(na) * (r - 4),
                             cy - std::sin(na) * (r - 4)) -
                   1.4f;
        },
        rgb(0xf4f0e6));
    c.fill([&](float x, float y) { return sdCircle(x, y, cx, cy, 3); }, rgb(0xf4f0e6));

    if (level == 0) {
        // A snail: shell with a spiral, body and feelers.
        c.fill([&](float x, float y) { return sdRoundedBox(x, y, 96, 50, 22, 5, 5); },
               rgb(0xc9b48a));
        c.fill([&](float x, float y) { return sdCircle(x, y, 92, 36, 13); },
               [](float, float y) { return mix(rgb(0xc87a3a), rgb(0x8a4a22), (y - 23) / 26); }, 79,
               23, 105, 49);
        std::vector<Segment> spiral;
        float px = 92, py = 36;
        for (int i = 1; i <= 60; ++i) {
            const float t = i / 60.0f * 4.2f * 3.14159265f;
            const float rr = 1 + t * 0.8f;
            const float nx = 92 + std::cos(t) * rr, ny = 36 + std::sin(t) * rr;
            spiral.push_back({px, py, nx, ny});
            px = nx, py = ny;
        }
        StrokeStyle line;
        line.penRadius = 0.9f;
        line.outlineWidth = 0;
        paintStrokes(
            c, spiral, line, [](float, float) { return rgb(0x4a2810); }, 76, 20, 108, 52);
        paintStrokes(
            c, {{112, 47, 116, 36}, {114, 47, 121, 38}}, line,
            [](float, float) { return rgb(0xc9b48a); }, 105, 30, 125, 50);
    } else {
        // A block with speed lines, more and longer the faster the machine.
        paintFlatBlock(c, 92, 18, 24, kBlockColours[level == 1 ? 1 : level == 2 ? 3 : 0]);
        for (int i = 0; i < level + 1; ++i) {
            const float y = 22 + i * (16.0f / level);
            const float len = 10 + 7 * level;
            c.fill([&](float x, float yy) { return sdSegment(x, yy, 86 - len, y, 86, y) - 1.2f; },
                   [&](float x, float) {
                       return Rgba{1, 1, 1, clamp01((x - (86 - len)) / len)};
                   },
                   60, y - 3, 88, y + 3);
        }
    }
    return c;
}

}  // namespace artgen
