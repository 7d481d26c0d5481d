#pragma once
// The rules of the frame that need no OpenGL: the camera distance, the
// background cross-fade and the ghost tile's resting row.
#include "common/clock.h"
#include "render/geometry/texture_slots.h"

namespace mossbrick {

class Playfield;
struct Tile;

// How far the camera stands back: 20 units for the "medium high" field,
// scaled with the row count; 20 without a playfield.
float cameraDistance(const Playfield* field);

// The cross-fade of the two background pictures, texture slots `current`
// and `next`: every 5 seconds they swap and the new one fades in over about
// 0.9 seconds. `swapTime` is when they last swapped.
struct BackgroundFade {
    explicit BackgroundFade(ClockMs start) : swapTime(start) {}
    float width[2] = {1.0f, 1.0f};  // width factors of the two pictures
    float fade = 1.0f;
    int current = kFirstBackgroundSlot;
    int next = kSecondBackgroundSlot;
    ClockMs swapTime;
    bool fading = false;
};
void stepBackgroundFade(BackgroundFade& bg, ClockMs now, float frameSeconds);

// Where the ghost of the falling tile comes to rest: the lowest row it can
// drop to from its own row, the tile itself taken out of the grid. Leaves
// the grid as it found it.
int ghostRestingRow(Playfield& field, const Tile& falling);

// Fills the playfield's ghost tile from the falling tile: the same blocks
// and colours at half transparency, dropped to the resting row and shown
// exactly there. The ghost marks where the tile will lie, so it takes
// neither the tile's glide nor the part of a turn still being animated.
// False (ghost untouched) when no tile falls.
bool fillGhost(Playfield& field);

}  // namespace mossbrick
