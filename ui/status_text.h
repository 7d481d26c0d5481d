// The status line in the game window's title: score and level of the
// running game, the minutes played, the frame rate and the triangle figures,
// then the homepage.
#pragma once

#include <string>

#include "common/clock.h"

namespace mossbrick {

struct StatusFigures {
    bool hasPlayfield = false;
    int score = 0;
    int level = 0;
    ClockMs now = 0;
    ClockMs gameStart = 0;
    float frameTime = 0;    // seconds
    int triangleCount = 0;  // since the last status step
};

std::string buildStatusText(const StatusFigures& figures);

// The smoothed frame time after a status window of exactly 0.1 s in which
// `frames` main-loop passes ran (frames >= 1).
float smoothFrameTime(float frameTime, int frames);

}  // namespace mossbrick
