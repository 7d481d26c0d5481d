/*
 * Places the falling tile by hand, advances the swing and compares the field's swingY (yaw) and
 * swingX (pitch) with calculated angles. The fixture pins the global options and restores them
 * afterwards. The expected numbers rest on a range of 15 and a field 9 wide and 18 high.
 */
#include <gtest/gtest.h>

#include "game/playfield.h"
#include "options/options.h"
#include "render/camera/camera_swing.h"

namespace mossbrick {
namespace {

class CameraSwing : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = options;
        options.swing_range = 15.0f;
        options.swing_smoothness = 5.0f;
        options.settle_epsilon = 0.02f;
    }
    void TearDown() override { options = saved; }

    // Puts the falling tile's displayed position at (x, y).
    Tile& tileAt(float x, float y) {
        Tile& tile = *field.tiles.back();
        tile.x = x;
        tile.y = y;
        return tile;
    }
    // Many frames: the angles settle on their targets.
    void settle() {
        // Each frame closes 0.0125 * 5 * 0.2 = 1/80 of the remaining way, so a gap of 7.5 falls
        // below the snap threshold of 0.02 after about 470 frames.
        for (int i = 0; i < 2000; ++i) updateSwing(field, 0.0125f);
    }

    Options saved;
    SilentPresentation view;
    // Must stay declared after view, which its constructor receives.
    Playfield field{18, 9, view};
};

TEST_F(CameraSwing, CentredTileHasNoYawTopRowPitchesAboutHalfTheRange) {
    tileAt(4.5f, 17.0f);
    settle();
    EXPECT_FLOAT_EQ(field.swingY, 0.0f);
    EXPECT_FLOAT_EQ(field.swingX, -(9.0f - 17.0f) * 15.0f / 18.0f);  // 6.67, near 15 / 2
}

TEST_F(CameraSwing, MovesAFractionOfTheWayEachFrame) {
    tileAt(0.0f, 9.0f);  // yaw target 15 * 4.5 / 9 = 7.5
    updateSwing(field, 0.1f);
    EXPECT_FLOAT_EQ(field.swingY, 7.5f * 0.1f);  // f = 0.1 * 5 * 0.2
    // A long frame is capped at the whole way.
    updateSwing(field, 10.0f);
    // Uncapped, the fraction would be 10 * 5 * 0.2 = 10, far past the target.
    EXPECT_FLOAT_EQ(field.swingY, 7.5f);
}

TEST_F(CameraSwing, WithoutSmoothnessOnlyTheSnapMovesTheAngles) {
    options.swing_smoothness = 0.0f;
    tileAt(0.0f, 9.0f);
    settle();
    EXPECT_EQ(field.swingY, 0.0f);
    field.swingY = 7.49f;  // within settle_epsilon of the target
    updateSwing(field, 0.0125f);
    EXPECT_FLOAT_EQ(field.swingY, 7.5f);
}

TEST_F(CameraSwing, ComesToRestOnceSettledAndMovesAgainWithTheTile) {
    tileAt(0.0f, 9.0f);
    EXPECT_FALSE(swingAtRest(field));
    updateSwing(field, 0.0125f);
    EXPECT_FALSE(swingAtRest(field)) << "on its way";
    settle();
    EXPECT_TRUE(swingAtRest(field));
    // The yaw target drops from 7.5 to 15 * 3.5 / 9 = 5.83.
    tileAt(1.0f, 9.0f);
    EXPECT_FALSE(swingAtRest(field));
}

}  // namespace
}  // namespace mossbrick
