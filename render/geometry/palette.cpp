#include "render/geometry/palette.h"

namespace mossbrick {

ColourPalette palette;

void ColourPalette::rebuild(float s) {
    const Rgba table[9] = {
        {0, 0, 0, 0}, {0, 0, 0, 1}, {1, s, s, 1}, {s, 1, s, 1}, {s, s, 1, 1},
        {1, 1, s, 1}, {1, s, 1, 1}, {s, 1, 1, 1}, {1, 1, 1, 1},
    };
    for (int i = 0; i < 9; ++i) entries[i] = table[i];
    saturation_ = s;
    ++generation_;
    if (choice_ != BlockPalette::kColourSafe) return;
    // Apart by more than 15 CIELAB units under simulated protanopia,
    // deuteranopia and tritanopia (tests/render/palette_test.cpp); the sky
    // blue is lighter than Okabe and Ito's to stay clear of the blue.
    const Rgba safe[6] = {
        {0.835f, 0.369f, 0.0f, 1},   {0.0f, 0.62f, 0.451f, 1},  {0.0f, 0.447f, 0.698f, 1},
        {0.941f, 0.894f, 0.259f, 1}, {0.8f, 0.475f, 0.655f, 1}, {0.6f, 0.85f, 1.0f, 1},
    };
    for (int i = 0; i < 6; ++i) entries[2 + i] = safe[i];
}

Rgba ColourPalette::colour(int index, float fade) const {
    if (index < 0 || index >= kEntries) return Rgba{};
    Rgba c = entries[index];
    c.a = fade;
    return c;
}

void rebuildPalette(float s) {
    palette.rebuild(s);
}

void rebuildPalette(float s, BlockPalette choice) {
    palette.choose(choice);
    palette.rebuild(s);
}

void choosePalette(BlockPalette choice) {
    rebuildPalette(palette.saturation(), choice);
}

}  // namespace mossbrick
