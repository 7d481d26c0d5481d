#include "render/palette.h"

#include <gtest/gtest.h>

namespace mossbrick {
namespace {

TEST(Palette, OffChannelsFollowTheSaturation) {
    for (float s : {0.3f, 0.0f, 0.8f}) {
        ColourPalette p;
        p.rebuild(s);
        const float want[9][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {1, s, s, 1},
                                  {s, 1, s, 1}, {s, s, 1, 1}, {1, 1, s, 1},
                                  {1, s, 1, 1}, {s, 1, 1, 1}, {1, 1, 1, 1}};
        for (int i = 0; i < 9; ++i) {
            const Rgba& e = p.entries[i];
            EXPECT_EQ(e.r, want[i][0]) << "entry " << i << " s " << s;
            EXPECT_EQ(e.g, want[i][1]) << "entry " << i << " s " << s;
            EXPECT_EQ(e.b, want[i][2]) << "entry " << i << " s " << s;
            EXPECT_EQ(e.a, want[i][3]) << "entry " << i << " s " << s;
        }
        EXPECT_EQ(p.entries[9].a, 0);
        EXPECT_EQ(p.entries[255].r, 0);
    }
}

TEST(Palette, StartsWithSaturationPointThreeAndFadeBecomesAlpha) {
    ColourPalette p;
    EXPECT_EQ(p.entries[2].g, 0.3f);
    Rgba ghost = p.colour(4, 0.5f);
    EXPECT_EQ(ghost.b, 1);
    EXPECT_EQ(ghost.r, 0.3f);
    EXPECT_EQ(ghost.a, 0.5f);
    // Indices outside the table (a corrupt block) give the empty entry.
    EXPECT_EQ(p.colour(-1, 1).a, 0);
    EXPECT_EQ(p.colour(300, 1).g, 0);
}

TEST(Palette, RebuildingTheGlobalPaletteChangesWhatBlocksGet) {
    rebuildPalette(0.6f);
    EXPECT_EQ(palette.colour(3, 1).r, 0.6f);
    rebuildPalette(ColourPalette::kStartSaturation);
    EXPECT_EQ(palette.colour(3, 1).r, 0.3f);
}

}  // namespace
}  // namespace mossbrick
