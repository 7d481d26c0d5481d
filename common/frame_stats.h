#pragma once
// Process-wide frame figures. frameTime is the smoothed duration of one
// main-loop pass in seconds; every rate in the game is multiplied by it.
// triangleCount is what the renderers emitted since the last status step.

namespace mossbrick {

constexpr float kInitialFrameTime = 0.0125f;

extern float frameTime;
extern int triangleCount;

}  // namespace mossbrick
