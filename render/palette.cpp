/*
 * Fills the shared table of nine colours from one strength value and hands out entries carrying
 * the caller's alpha.
 */
#include "render/palette.h"

namespace mossbrick {

ColourPalette palette;

void ColourPalette::rebuild(float s) {
    const Rgba table[9] = {
        {0, 0, 0, 0}, {0, 0, 0, 1}, {1, s, s, 1}, {s, 1, s, 1}, {s, s, 1, 1},
        {1, 1, s, 1}, {1, s, 1, 1}, {s, 1, 1, 1}, {1, 1, 1, 1},
    };
    for (int i = 0; i < 9; ++i) entries[i] = table[i];
}

Rgba ColourPalette::colour(int index, float fade) const {
    // An index outside the table gives a default Rgba, with fade ignored.
    if (index < 0 || index >= kEntries) return Rgba{};
    Rgba c = entries[index];
    c.a = fade;
    return c;
}

void rebuildPalette(float s) {
    palette.rebuild(s);
}

}  // namespace mossbrick
