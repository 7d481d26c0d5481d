#pragma once
// Levels run on the game clock: lastLevelUp is the clock value of the last
// level increase, process-wide, set at program start and deliberately not
// reset by a new game.
#include "common/clock.h"

namespace mossbrick {

extern ClockMs lastLevelUp;

}  // namespace mossbrick
