/*
 * Defines the shared frame figures, starting at 12.5 ms and no triangles.
 */
#include "common/frame_stats.h"

namespace mossbrick {

float frameTime = kInitialFrameTime;
int triangleCount = 0;

}  // namespace mossbrick
