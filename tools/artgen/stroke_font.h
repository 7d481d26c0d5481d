#pragma once
// The game's own letters: every printable ASCII character drawn as pen
// strokes on a small grid (x 0..7, baseline y = 0, capitals 10 high,
// lower case 7, descenders to -2.6, y upwards). Painted as distance fields,
// so the same letters serve the font atlas, the logo and the splash at any
// size, with a crisp antialiased edge and an optional outline.
#include <string>
#include <vector>

#include "canvas.h"

namespace artgen {

struct Segment {
    float ax, ay, bx, by;
};

// The strokes of one character in glyph units; empty for characters
// without a drawing (the blank, control and non-ASCII codes).
const std::vector<Segment>& glyphStrokes(unsigned char character);

// The strokes of a letter beyond ASCII that the HUD's font paints (one of
// kHudExtraLetters in render/geometry/hud_letters.h): its base letter with
// the accent above or the cedilla below, or a drawing of its own (ß, ¡, ¿).
// Capitals under an accent are drawn a little lower, so that the accent
// stays inside the letter's cell. Empty for any other letter.
std::vector<Segment> extraLetterStrokes(char32_t letter);

// Where and how big letters are painted: glyph unit (gx, gy) lands on pixel
// (originX + gx * unitX, baselineY - gy * unitY); each character advances
// by `advance` pixels.
struct TextPlacement {
    float originX = 0, baselineY = 0;
    float unitX = 2, unitY = 2;
    float advance = 18;
};

// The strokes of a whole text in pixel space.
std::vector<Segment> textSegments(const std::string& text, const TextPlacement& placement);

struct StrokeStyle {
    float penRadius = 1.8f;     // half the stroke width, pixels
    float outlineWidth = 1.2f;  // dark rim around the stroke, pixels (0 for none)
    Rgba outline = {0.05f, 0.07f, 0.06f, 1};
    float shadowOffset = 0;  // drop shadow down and right, pixels (0 for none)
    float shadowAlpha = 0.45f;
};

// Paints the strokes: the fill colour comes from fill(x, y) per pixel, the
// outline and shadow as styled. Only pixels within the box are touched.
template <class Fill>
void paintStrokes(Canvas& canvas, const std::vector<Segment>& segments, const StrokeStyle& style,
                  Fill&& fill, float x0, float y0, float x1, float y1);

// The smallest distance from (x, y) to any of the segments.
float distanceToStrokes(const std::vector<Segment>& segments, float x, float y);

template <class Fill>
void paintStrokes(Canvas& canvas, const std::vector<Segment>& segments, const StrokeStyle& style,
                  Fill&& fill, float x0, float y0, float x1, float y1) {
    if (segments.empty()) return;
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(canvas.width(), static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(canvas.height(), static_cast<int>(std::ceil(y1)));
    const float rim = style.penRadius + style.outlineWidth;
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (style.shadowOffset > 0) {
                const float ds =
                    distanceToStrokes(segments, px - style.shadowOffset, py - style.shadowOffset);
                // A soft shadow: the edge spreads over about two pixels.
                const float shadow = clamp01((rim + 1.0f - ds) / 2.0f);
                if (shadow > 0) canvas.blend(x, y, {0, 0, 0, style.shadowAlpha}, shadow);
            }
            const float d = distanceToStrokes(segments, px, py);
            const float outer = coverage(d - rim);
            if (outer <= 0) continue;
            const float inner = coverage(d - style.penRadius);
            Rgba colour = fill(px, py);
            if (style.outlineWidth > 0) colour = mix(style.outline, colour, inner / outer);
            canvas.blend(x, y, colour, style.outlineWidth > 0 ? outer : inner);
        }
}

}  // namespace artgen
