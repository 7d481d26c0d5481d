#include "render/camera/camera_swing.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "common/frame_stats.h"
#include "game/playfield.h"
#include "options/options.h"

namespace mossbrick {

void updateSwing(Playfield& field, float frameTime) {
    if (field.tiles.empty()) return;
    const Tile* tile = field.tiles.back().get();
    const float f = std::min(frameTime * options.swing_smoothness * 0.2f, 1.0f);
    const float rows = static_cast<float>(field.height);
    const float columns = static_cast<float>(field.width);
    const float range = options.swing_range;
    const float pitch = -(rows / 2.0f - tile->y) * range / rows;
    const float yaw = range * (columns / 2.0f - tile->x) / columns;
    const float epsilon = options.settle_epsilon;
    if (std::fabs(field.swingX - pitch) > epsilon || std::fabs(field.swingY - yaw) > epsilon) {
        field.swingX += (pitch - field.swingX) * f;
        field.swingY += (yaw - field.swingY) * f;
    } else {
        field.swingX = pitch;
        field.swingY = yaw;
    }
}

void applySwing(Playfield& field) {
    updateSwing(field, frameTime);
    glRotatef(field.swingX, 1.0f, 0.0f, 0.0f);
    glRotatef(field.swingY, 0.0f, 1.0f, 0.0f);
}

}  // namespace mossbrick
