#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include "app/game_view.h"
#include "app/shell.h"
#include "common/frame_stats.h"
#include "ui/game_window.h"
#include "ui/status_text.h"

namespace mossbrick {
namespace {

constexpr float kStatusIntervalMs = 100.0f;

}  // namespace

void statusStep(int& frames, float& lastStatus) {
    frameTime = smoothFrameTime(frameTime, frames);
    const ClockMs now = clockMs();
    lastStatus = static_cast<float>(now);

    StatusFigures figures;
    const Game& game = gameView->game;
    if (game.playfield) {
        figures.hasPlayfield = true;
        figures.score = game.playfield->score;
        figures.level = game.playfield->level;
    }
    figures.now = now;
    figures.gameStart = game.startTime;
    figures.frameTime = frameTime;
    figures.triangleCount = triangleCount;
    // The window keeps its own copy of the title.
    if (gameWindow) gameWindow->window->copy_label(buildStatusText(figures).c_str());
    showPauseState(game.paused);

    triangleCount = 0;
    frames = 0;
}

void runMainLoop() {
    int frames = 0;
    float lastStatus = static_cast<float>(clockMs());
    for (;;) {
        if (!Fl::check()) break;  // no window is shown any more
        if (!gameView) continue;
        gameView->tick();
        gameView->redraw();
        ++frames;
        if (static_cast<float>(clockMs()) - lastStatus > kStatusIntervalMs)
            statusStep(frames, lastStatus);
        Fl::check();
    }
}

}  // namespace mossbrick
