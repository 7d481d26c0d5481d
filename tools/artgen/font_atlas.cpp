// The font atlas of the OpenGL view.
//
// Layout, as the renderer's bitmap font reads it:
// - 512 x 512 pixels, 16 x 16 cells of 32 x 32 pixels. Glyph i lies in
//   column i % 16 and row i / 16, row 0 at the top of the picture (the
//   picture is uploaded without flipping, so t = 0 is the top row).
// - Glyphs 0..127 are set 0 (upper half), 128..255 set 1 (lower half). In
//   each set, character c is glyph c - 32 of the set: ' ' is the first cell
//   of the set, printable ASCII 32..126 fills the set's first six rows; the
//   cells of the codes 127..159 that follow hold the letters beyond ASCII
//   of the game's languages (kHudExtraLetters of
//   render/geometry/hud_letters.h, in that order); the rest are blank.
// - Set 1 is the HUD face: bold white strokes with a dark rim and a drop
//   shadow, legible at 1:1 over bright sky and dark backgrounds alike.
//   Set 0 is a lighter face: thinner white strokes with a soft green glow.
// - In every cell the baseline is 22.8 pixels below the cell's top edge
//   (9.2 above its bottom), capitals are 18 pixels high, lower case 12.6,
//   descenders reach 4.7 below the baseline; the letters are centred on
//   the cell's vertical centre line and about 20 pixels wide, which suits
//   the 25.6-pixel advance. Every cell keeps a clear border so that
//   filtering never bleeds into a neighbour.
// - White glyphs: the renderer's colour tints them; alpha carries the shape.
#include "pictures.h"
#include "render/geometry/hud_letters.h"
#include "stroke_font.h"

namespace artgen {

namespace {

constexpr int kCell = 32;
constexpr float kBaseline = 22.8f;

// `letter` in glyph units, painted into cell `glyph`.
void paintGlyph(Canvas& atlas, int glyph, const std::vector<Segment>& letter, bool hudFace) {
    const float left = static_cast<float>((glyph % 16) * kCell);
    const float top = static_cast<float>((glyph / 16) * kCell);
    if (letter.empty()) return;
    constexpr float kUnitX = 2.0f, kUnitY = 1.8f;
    const float originX = left + kCell / 2.0f - 3.5f * kUnitX;
    const float baselineY = top + kBaseline;
    std::vector<Segment> strokes;
    for (const Segment& s : letter)
        strokes.push_back({originX + s.ax * kUnitX, baselineY - s.ay * kUnitY,
                           originX + s.bx * kUnitX, baselineY - s.by * kUnitY});

    StrokeStyle style;
    if (hudFace) {
        style.penRadius = 1.75f;
        style.outlineWidth = 1.25f;
        style.outline = {0.04f, 0.06f, 0.05f, 1};
        style.shadowOffset = 1.2f;
        style.shadowAlpha = 0.5f;
    } else {
        style.penRadius = 1.15f;
        style.outlineWidth = 0;
    }
    Canvas cell(kCell, kCell);
    std::vector<Segment> local = strokes;
    for (Segment& s : local) {
        s.ax -= left, s.bx -= left, s.ay -= top, s.by -= top;
    }
    if (!hudFace) {
        // The glow: the strokes widened and blurred, in moss green.
        Canvas glow(kCell, kCell);
        StrokeStyle wide;
        wide.penRadius = 2.4f;
        wide.outlineWidth = 0;
        paintStrokes(
            glow, local, wide, [](float, float) { return rgb(0x3f8f3a, 0.8f); }, 0, 0, kCell,
            kCell);
        glow.blur(1);
        cell.paste(glow, 0, 0);
    }
    paintStrokes(
        cell, local, style,
        [](float, float) {
            return Rgba{1, 1, 1, 1};
        },
        0, 0, kCell, kCell);
    // Keep a one-pixel clear frame around the cell.
    for (int i = 0; i < kCell; ++i) {
        cell.at(i, 0).a = cell.at(i, kCell - 1).a = 0;
        cell.at(0, i).a = cell.at(kCell - 1, i).a = 0;
    }
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            atlas.at(static_cast<int>(left) + x, static_cast<int>(top) + y) = cell.at(x, y);
}

}  // namespace

Canvas paintFontAtlas() {
    // Transparent texels carry the rim colour, so that filtering at glyph
    // edges darkens rather than lightens.
    Canvas atlas(16 * kCell, 16 * kCell, {0.04f, 0.06f, 0.05f, 0});
    for (int set = 0; set < 2; ++set) {
        for (int c = 32; c < 127; ++c)
            paintGlyph(atlas, set * 128 + (c - 32), glyphStrokes(c), set == 1);
        for (std::size_t k = 0; k < mossbrick::kHudExtraLetterCount; ++k)
            paintGlyph(atlas,
                       set * 128 + (mossbrick::kFirstExtraLetterCode - 32) + static_cast<int>(k),
                       extraLetterStrokes(mossbrick::kHudExtraLetters[k]), set == 1);
    }
    return atlas;
}

}  // namespace artgen
