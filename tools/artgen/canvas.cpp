/*
 * Paints in floating-point RGBA with straight alpha, colour not multiplied by it: single pixels
 * and whole canvases are laid over what is there, and the result can be blurred. The distance and
 * noise functions are pure functions of position and seed from which a caller shapes coverage and
 * texture, so equal arguments give equal pictures. Noise builds up in layers, from an integer hash
 * through smoothed lattice cells to sums of octaves. Saving turns the canvas into an 8-bit SDL
 * surface, with alpha kept for PNG and black behind it for JPEG.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace artgen {

// Lays the colour over the pixel, weighted by both alphas and divided by the resulting alpha to
// stay straight. Half-covering white on opaque black gives alpha 1 and grey 0.5. Points off the
// canvas are skipped, so shapes may hang over the edge.
void Canvas::blend(int x, int y, Rgba c, float amount) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& d = at(x, y);
    const float sa = clamp01(c.a * amount);
    const float outA = sa + d.a * (1 - sa);
    // Nothing covers the pixel, and the division below would be 0 / 0. The colour is kept at alpha
    // 0, where blur still averages it.
    if (outA <= 0) {
        d = {c.r, c.g, c.b, 0};
        return;
    }
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / outA;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / outA;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / outA;
    // Alpha is written last because the three lines above need the old one.
    d.a = outA;
}

// Three rounds of a box average come close to a Gaussian blur, and splitting each round into rows
// and columns saves visiting the whole square around every pixel.
void Canvas::blur(int radius) {
    if (radius <= 0) return;
    std::vector<Rgba> line;
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? width_ : height_;
        const int lines = horizontal ? height_ : width_;
        line.resize(n);
        for (int l = 0; l < lines; ++l) {
            auto px = [&](int i) -> Rgba& { return horizontal ? at(i, l) : at(l, i); };
            // The averages overwrite the pixels, so they are taken from a copy of the line.
            for (int i = 0; i < n; ++i) line[i] = px(i);
            for (int i = 0; i < n; ++i) {
                Rgba sum{0, 0, 0, 0};
                for (int k = -radius; k <= radius; ++k) {
                    // Beyond the ends the edge pixel is repeated. The count stays 2 * radius + 1,
                    // and borders do not darken.
                    const Rgba& s = line[std::clamp(i + k, 0, n - 1)];
                    sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
                }
                const float inv = 1.0f / (2 * radius + 1);
                px(i) = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

void Canvas::paste(const Canvas& source, int x, int y) {
    for (int sy = 0; sy < source.height(); ++sy)
        for (int sx = 0; sx < source.width(); ++sx) blend(x + sx, y + sy, source.at(sx, sy), 1);
}

// Like the box and polygon distances below, negative inside, zero on the outline and positive
// outside.
float sdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Measures to a box shrunk by the radius and then grows it back, which rounds the corners. With
// half sizes 10 and 5, radius 2 and a point 12 to the right of the centre, qx is 4 and qy is -3,
// so the distance is 4 - 2 = 2.
float sdRoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(x - cx) - (halfW - radius);
    const float qy = std::fabs(y - cy) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // h is the nearest point's place along the segment, held between its ends. A segment of no
    // length counts as a point.
    const float h = len2 > 0 ? clamp01((px * dx + py * dy) / len2) : 0.0f;
    return std::hypot(px - dx * h, py - dy * h);
}

// The distance to the nearest edge, with its sign from the even-odd rule. Starting j at the last
// point closes the outline. An empty list skips the loop and returns 1e30.
float sdPolygon(float x, float y, const std::vector<std::pair<float, float>>& points) {
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        best = std::min(best, sdSegment(x, y, xj, yj, xi, yi));
        // The first test holds only if the edge's ends lie on different sides of y, so yj - yi is
        // not zero. Its one-sided comparison counts a corner shared by two edges correctly.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -best : best;
}

namespace {

// Unsigned arithmetic wraps by definition, so negative coordinates are fine and the result is the
// same on every platform.
std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      static_cast<std::uint32_t>(z) * 0xcb1ab31fu ^
                      static_cast<std::uint32_t>(seed) * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}
// 24 bits fit a float exactly, and dividing by 2^24 - 1 gives 0 to 1 with both ends included.
float lattice(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t seed) {
    return (hash(x, y, z, seed) & 0xFFFFFF) / 16777215.0f;
}
// Slope and curvature are zero at 0 and 1, so neighbouring noise cells join without a visible
// crease.
float fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
// The % operator keeps the sign of v, hence the second step: -1 with period 4 gives -1, then 3.
// The period must be positive.
int wrap(int v, int period) {
    return ((v % period) + period) % period;
}

}  // namespace

float noise2(float x, float y, int seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = fade(x - fx), ty = fade(y - fy);
    const float a = lattice(ix, iy, 0, seed), b = lattice(ix + 1, iy, 0, seed);
    const float c = lattice(ix, iy + 1, 0, seed), d = lattice(ix + 1, iy + 1, 0, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float noise2Periodic(float x, float y, int period, int seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = fade(x - fx), ty = fade(y - fy);
    // Each corner is wrapped by itself, so with period 4 the cell at 3 has its right corner at 0
    // and the tile's edges meet.
    const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    const int y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
    const float a = lattice(x0, y0, 0, seed), b = lattice(x1, y0, 0, seed);
    const float c = lattice(x0, y1, 0, seed), d = lattice(x1, y1, 0, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Blends within the planes iz and iz + 1 first and then between the two.
float noise3(float x, float y, float z, int seed) {
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
    float plane[2];
    for (int k = 0; k < 2; ++k) {
        const float a = lattice(ix, iy, iz + k, seed), b = lattice(ix + 1, iy, iz + k, seed);
        const float c = lattice(ix, iy + 1, iz + k, seed);
        const float d = lattice(ix + 1, iy + 1, iz + k, seed);
        const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
        plane[k] = top + (bottom - top) * ty;
    }
    return plane[0] + (plane[1] - plane[0]) * tz;
}

namespace {

// Sums `octaves` octaves of noise: octave o is sampled at frequency 2^o
// with weight 0.5^o and its own seed; the sum is normalised to 0..1.
template <class Octave>
float fractal(int octaves, Octave&& octave) {
    float sum = 0, amp = 1, norm = 0;
    // Three octaves weigh 1 + 0.5 + 0.25, so the sum is divided by 1.75. At least one octave is
    // needed, or this would be 0 / 0.
    for (int o = 0, frequency = 1; o < octaves; ++o, frequency *= 2) {
        sum += amp * octave(o * 101, static_cast<float>(frequency), frequency);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

}  // namespace

float fbm2(float x, float y, int octaves, int seed) {
    return fractal(octaves,
                   [&](int salt, float f, int) { return noise2(x * f, y * f, seed + salt); });
}

float fbm2Periodic(float x, float y, int period, int octaves, int seed) {
    return fractal(octaves, [&](int salt, float f, int k) {
        // The period grows with the frequency: at double frequency a tile of 4 spans 8 lattice
        // cells, and each octave still repeats at the tile's edge.
        return noise2Periodic(x * f, y * f, period * k, seed + salt);
    });
}

float fbm3(float x, float y, float z, int octaves, int seed) {
    return fractal(
        octaves, [&](int salt, float f, int) { return noise3(x * f, y * f, z * f, seed + salt); });
}

namespace {

// The caller frees the surface. The result is null if SDL cannot create it.
SDL_Surface* toSurface(const Canvas& canvas, bool keepAlpha) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, canvas.width(), canvas.height(), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return nullptr;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
    for (int y = 0; y < canvas.height(); ++y) {
        // Rows are stepped by pitch, which may be larger than the width in bytes.
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba& c = canvas.at(x, y);
            // Without alpha the colour is darkened by its coverage, as if it lay on black: white
            // at alpha 0.5 is stored as 128.
            const float k = keepAlpha ? 1.0f : clamp01(c.a);
            row[4 * x + 0] = byte(c.r * k);
            row[4 * x + 1] = byte(c.g * k);
            row[4 * x + 2] = byte(c.b * k);
            row[4 * x + 3] = keepAlpha ? byte(c.a) : 255;
        }
    }
    return surface;
}

}  // namespace

bool savePng(const Canvas& canvas, const std::string& path) {
    SDL_Surface* surface = toSurface(canvas, true);
    // The null test comes first so that a failed surface skips the write. SDL_FreeSurface accepts
    // null, so both outcomes share the same ending.
    const bool ok = surface != nullptr && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

bool saveJpg(const Canvas& canvas, const std::string& path, int quality) {
    SDL_Surface* surface = toSurface(canvas, false);
    const bool ok = surface != nullptr && IMG_SaveJPG(surface, path.c_str(), quality) == 0;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace artgen
