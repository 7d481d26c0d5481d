/*
 * Formats the game's running figures as one line of text, and holds the averaging step for frame
 * times.
 */
#include "ui/status_text.h"

#include <cmath>
#include <sstream>

#include "ui/homepage.h"

namespace mossbrick {

float smoothFrameTime(float frameTime, int frames, float windowSeconds) {
    // From 0.020 s, 10 frames in 0.1 s give 0.018 + 0.001 = 0.019; zero frames would make the
    // average infinite.
    return 0.9f * frameTime + 0.1f * (windowSeconds / static_cast<float>(frames));
}

std::string buildStatusText(const StatusFigures& f) {
    std::ostringstream out;
    if (f.hasPlayfield) out << "score: " << f.score << " level: " << f.level;
    // Whole minutes only: 119999 ms prints 1.
    const double minutes = std::floor(static_cast<double>(f.now - f.gameStart) * (1.0 / 60000.0));
    out << " time: " << minutes << " min ";
    out << 1.0f / f.frameTime << " fps;  ";
    const int trianglesPerFrame =
        static_cast<int>(static_cast<float>(f.triangleCount) * f.frameTime);
    out << trianglesPerFrame << " triangs/frame;  ";
    // For a 0.1 s count, times ten over a thousand; 12345 prints 123.
    out << f.triangleCount / 100 << " ktriangs/sec;  ";
    if (!f.note.empty()) out << f.note << ";  ";
    out << "; " << kHomepage;
    return out.str();
}

}  // namespace mossbrick
