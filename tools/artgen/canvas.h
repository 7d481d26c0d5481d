#pragma once
// A small float RGBA raster for painting the game's pictures: source-over
// blending with fractional coverage, signed-distance shapes, value noise
// and PNG/JPEG output. Colours are 0..1, pixel (0, 0) is the top left and
// a pixel's centre is at (x + 0.5, y + 0.5).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba rgb(unsigned hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f,
            alpha};
}
inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
inline Rgba scaled(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Coverage of a pixel by a shape, from the signed distance (in pixels) of
// the pixel centre to the shape's edge, negative inside.
inline float coverage(float distance) {
    return clamp01(0.5f - distance);
}

class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0})
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Source-over of colour c (its alpha times amount) onto pixel (x, y).
    void blend(int x, int y, Rgba c, float amount);

    // Sets every pixel to f(x, y) of its centre.
    template <class F>
    void shade(F&& f) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) at(x, y) = f(x + 0.5f, y + 0.5f);
    }

    // Blends colour(x, y) with the coverage of the shape whose signed
    // distance is sdf(x, y), over the pixels of the box [x0, x1) x [y0, y1).
    template <class Sdf, class Colour>
    void fill(Sdf&& sdf, Colour&& colour, float x0, float y0, float x1, float y1) {
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
        const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)));
        const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)));
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float c = coverage(sdf(px, py));
                if (c > 0) blend(x, y, colour(px, py), c);
            }
    }
    template <class Sdf>
    void fill(Sdf&& sdf, Rgba colour) {
        fill(
            sdf, [colour](float, float) { return colour; }, 0, 0, width_, height_);
    }

    // Blurs the picture with a box filter of the given radius, three passes
    // (close to a Gaussian).
    void blur(int radius);
    // Copies `source` onto this canvas with its top left at (x, y), blending.
    void paste(const Canvas& source, int x, int y);

  private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Signed distances in pixels, negative inside.
float sdCircle(float x, float y, float cx, float cy, float r);
float sdRoundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius);
float sdSegment(float x, float y, float ax, float ay, float bx, float by);  // unsigned
// Convex or concave polygon with even-odd inside test.
float sdPolygon(float x, float y, const std::vector<std::pair<float, float>>& points);

// Value noise in 0..1, smooth, with a seed. The periodic form repeats every
// `period` lattice cells in x and y, for pictures that tile.
float noise2(float x, float y, int seed);
float noise2Periodic(float x, float y, int period, int seed);
float noise3(float x, float y, float z, int seed);
// Fractal sums of octaves (gain 0.5, lacunarity 2), normalised to 0..1.
float fbm2(float x, float y, int octaves, int seed);
float fbm2Periodic(float x, float y, int period, int octaves, int seed);
float fbm3(float x, float y, float z, int octaves, int seed);

// Writes the canvas; false (with a message on stderr) on failure. JPEG
// drops the alpha channel, composing over black.
bool savePng(const Canvas& canvas, const std::string& path);
bool saveJpg(const Canvas& canvas, const std::string& path, int quality);

}  // namespace artgen
