#pragma once
// The rules of the HUD's text that need no OpenGL: the glyph metrics, which
// glyph a byte selects, the floating texts' lifetime and the projection of
// a playfield point to the window. The GL font (render/gl/gl_font.h) draws
// by them; the tests check them without a context.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/presentation.h"

namespace mossbrick {

// One text drifting over the game. Positions are window pixels with the
// origin at the bottom left; velocities are pixels per second.
struct FloatingText {
    float x = 0, y = 0;
    float z = 0;  // window depth of the projected point; kept, never drawn
    float vx = 0, vy = 0;
    std::string text;
    float remaining = 0;  // seconds left; removed once below 0
    float total = 0;      // lifetime at creation
    bool fade = false;    // alpha runs from 1 to 0 over the lifetime
    float delay = 0;      // seconds before it is drawn and moves
};

// Pixel metrics of the glyph quads: every glyph is 32 x 32 pixels and
// advances 25.6, so neighbouring glyphs overlap by 6.4.
constexpr float kGlyphSize = 32.0f;
constexpr float kGlyphAdvance = 25.6f;
// Width in pixels of a printed text of n characters.
float textWidth(std::size_t characters);
// The glyph number (0..255) a byte of text selects in glyph set 0 or 1
// (sets above 1 count as 1). Bytes below 32 reach into the other half.
int glyphIndex(int set, unsigned char character);

// One corner of a glyph's quad: its place in the font texture's 16 x 16
// grid of cells (row 0 at the top, t = 0) and in pixels from the text's
// lower left corner.
struct GlyphCorner {
    float s, t;
    float x, y;
};
// The quads of `text` in glyph set `set`, four corners a glyph counter-
// clockwise from the lower left; each glyph one advance after the one
// before, the pen summed in steps as the text is set.
std::vector<GlyphCorner> glyphQuads(int set, std::string_view text);

// Steps the floating texts by one frame of `seconds`: drops entries whose
// time has run out, calls draw(entry, alpha) for each entry that is due and
// then moves it, and counts every entry's delay down. Kept apart from the
// font so that the lifetime rules can be tested without a GL context.
template <class Draw>
void stepFloatingTexts(std::vector<FloatingText>& texts, float seconds, Draw&& draw) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        FloatingText& t = texts[i];
        if (t.remaining < 0) continue;
        if (t.delay <= 0) {
            float alpha = t.fade && t.total > 0 ? t.remaining / t.total : 1.0f;
            draw(static_cast<const FloatingText&>(t), alpha);
            t.remaining -= seconds;
            t.x += seconds * t.vx;
            t.y += seconds * t.vy;
        }
        t.delay -= seconds;
        if (kept != i) texts[kept] = std::move(t);
        ++kept;
    }
    texts.resize(kept);
}

// Projects a world point with column-major matrices and a viewport the way
// gluProject does; false when the point lies on the eye plane.
bool projectPoint(const double modelview[16], const double projection[16],
                  const std::int32_t viewport[4], Point3 point, float& wx, float& wy, float& wz);

}  // namespace mossbrick
