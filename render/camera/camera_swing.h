// The playfield sways gently towards the falling tile: a pitch about x and a
// yaw about y that follow the tile's displayed position.
#pragma once

namespace mossbrick {

class Playfield;

// Moves the playfield's swingX / swingY towards their targets by one frame
// of `frameTime` (pure; no GL). With no falling tile the angles keep still.
void updateSwing(Playfield& field, float frameTime);

// Whether the angles have settled on their targets, so that updateSwing
// leaves them as they are until the tile moves.
bool swingAtRest(const Playfield& field);

// updateSwing, then rotates the current modelview matrix by swingX degrees
// about x and swingY degrees about y. Needs a current GL context.
void applySwing(Playfield& field);

}  // namespace mossbrick
