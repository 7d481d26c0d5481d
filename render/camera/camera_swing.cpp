/*
 * Tilts the playfield by easing two stored angles towards targets computed from the last tile in
 * field.tiles, then rotating the view by them.
 */
#include "render/camera/camera_swing.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "common/frame_stats.h"
#include "game/playfield.h"
#include "options/options.h"

namespace mossbrick {

namespace {

struct SwingTarget {
    float pitch, yaw;
};

SwingTarget swingTarget(const Playfield& field, const Tile& tile) {
    const float rows = static_cast<float>(field.height);
    const float columns = static_cast<float>(field.width);
    const float range = options.swing_range;
    // Both angles are 0 with the tile at the middle and reach half the range at the edges: with 18
    // rows and a range of 10, y = 0 gives a pitch of -5 and y = 18 gives 5.
    return {-(rows / 2.0f - tile.y) * range / rows, range * (columns / 2.0f - tile.x) / columns};
}

}  // namespace

void updateSwing(Playfield& field, float frameTime) {
    if (field.tiles.empty()) return;
    const SwingTarget target = swingTarget(field, *field.tiles.back());
    // The cap at 1 makes a long frame land on the target instead of overshooting it.
    const float f = std::min(frameTime * options.swing_smoothness * 0.2f, 1.0f);
    const float epsilon = options.settle_epsilon;
    if (std::fabs(field.swingX - target.pitch) > epsilon ||
        std::fabs(field.swingY - target.yaw) > epsilon) {
        field.swingX += (target.pitch - field.swingX) * f;
        field.swingY += (target.yaw - field.swingY) * f;
    } else {
        // Copying the target exactly is what lets swingAtRest compare with ==.
        field.swingX = target.pitch;
        field.swingY = target.yaw;
    }
}

bool swingAtRest(const Playfield& field) {
    if (field.tiles.empty()) return true;
    const SwingTarget target = swingTarget(field, *field.tiles.back());
    return field.swingX == target.pitch && field.swingY == target.yaw;
}

void applySwing(Playfield& field) {
    updateSwing(field, frameTime);
    glRotatef(field.swingX, 1.0f, 0.0f, 0.0f);
    glRotatef(field.swingY, 0.0f, 1.0f, 0.0f);
}

}  // namespace mossbrick
