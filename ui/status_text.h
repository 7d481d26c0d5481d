// The status line in the game window's title: score and level of the
// running game, the minutes played, the frame rate and the triangle figures,
// then a passing note and the homepage.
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
    std::string note;       // a passing word, such as a running upload
};

std::string buildStatusText(const StatusFigures& figures);

// The smoothed frame time after a status window of windowSeconds in which
// `frames` main-loop passes ran (frames >= 1): a tenth of the way to the
// measured time of a pass.
float smoothFrameTime(float frameTime, int frames, float windowSeconds = 0.1f);

}  // namespace mossbrick
