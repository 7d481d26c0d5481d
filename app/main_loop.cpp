#include "app/main_loop.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <chrono>

#include "app/game_view.h"
#include "app/quit_game.h"
#include "app/startup.h"
#include "common/clock.h"
#include "common/frame_pacer.h"
#include "common/frame_stats.h"
#include "common/quit_request.h"
#include "highscore_ui/background_uploads.h"
#include "ui/game_window.h"
#include "ui/status_text.h"

namespace mossbrick {
namespace {

constexpr float kStatusIntervalMs = 100.0f;

double secondsNow() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Hidden or iconified (the toolkit then reports it shown but not visible):
// nothing the loop could draw would be seen.
bool gameViewSeen() {
    return gameView && gameView->visible_r();
}

// Every event the toolkit hands to a window of the program: a still scene
// is drawn again only after one of them (a key, the mouse, an option
// changed in another window); exposed parts the toolkit redraws itself.
// FL_NO_EVENT stands for X traffic the toolkit does not translate, such as
// the property change that each new status title causes.
unsigned long eventsSeen = 0;

int countEvent(int event, Fl_Window* window) {
    if (event != FL_NO_EVENT) ++eventsSeen;
    return Fl::handle_(event, window);
}

// Lets the toolkit handle events until the next pass is due. Never longer:
// the game, the music and the timers go on.
void waitForNextPass(const FramePacer& pacer, unsigned long eventsAtPass) {
    for (;;) {
        const double wait = pacer.secondsToWait(secondsNow(), eventsSeen != eventsAtPass);
        if (wait <= 0) return;
        Fl::wait(wait);
        if (!Fl::first_window() || quitRequested()) return;
        // Shown again: draw at once, not at the end of the hidden wait.
        if (pacer.pace() == Pace::kHidden && gameViewSeen()) return;
    }
}

// The pass as the pacer needs to know it. A modal window or an open menu
// takes every event, so the game cannot be steered meanwhile.
PassState passState(bool seen, bool changed) {
    PassState state;
    state.shown = seen;
    state.swapPaced = gameView->swapPaced();
    state.standingStill = gameView->gameStandsStill() || Fl::modal() || Fl::grab();
    state.sceneMoves = !state.standingStill || gameView->sceneMoves();
    state.changed = changed;
    return state;
}

}  // namespace

void statusStep(int& frames, float& lastStatus) {
    const ClockMs now = clockMs();
    // The window is measured: with a paced loop a pass can be a good part
    // of the 100 ms, and a window of one pass too many would halve the
    // figure.
    const float windowSeconds = (static_cast<float>(now) - lastStatus) / 1000.0f;
    frameTime = smoothFrameTime(frameTime, frames, windowSeconds);
    lastStatus = static_cast<float>(now);

    StatusFigures figures;
    const Game& game = gameView->game();
    if (game.playfield) {
        figures.hasPlayfield = true;
        figures.score = game.playfield->score;
        figures.level = game.playfield->level;
    }
    figures.now = now;
    figures.gameStart = game.startTime;
    figures.frameTime = frameTime;
    figures.triangleCount = triangleCount;
    figures.note = scoreUploads().statusNote(now);
    // The window keeps its own copy of the title.
    if (gameWindow) gameWindow->window->copy_label(buildStatusText(figures).c_str());
    showPauseState(game.paused);

    triangleCount = 0;
    frames = 0;
}

void runMainLoop() {
    int frames = 0;
    float lastStatus = static_cast<float>(clockMs());
    FramePacer pacer;
    Fl::event_dispatch(countEvent);
    unsigned long eventsAtPass = eventsSeen;
    for (;;) {
        // A logout, a closed terminal or Ctrl-C: the quit button's routine.
        if (quitRequested()) quitGame();
        if (!Fl::check()) break;  // no window is shown any more
        scoreUploads().collectFinished(clockMs());
        if (!gameView) continue;
        const bool changed = eventsSeen != eventsAtPass;
        eventsAtPass = eventsSeen;
        if (pacer.beginPass(secondsNow(), passState(gameViewSeen(), changed))) {
            // Another kind of pace: the passes take another time now.
            frameTime = pacer.frameTimeAfterChange(frameTime);
            frames = 0;
            lastStatus = static_cast<float>(clockMs());
        }
        gameView->tick();
        if (pacer.draws()) gameView->redraw();
        ++frames;
        const float sinceStatus = static_cast<float>(clockMs()) - lastStatus;
        if (sinceStatus > kStatusIntervalMs) {
            pacer.noteRate(frames, sinceStatus / 1000.0);
            statusStep(frames, lastStatus);
        }
        Fl::check();
        waitForNextPass(pacer, eventsAtPass);
    }
    Fl::event_dispatch(nullptr);
    scoreUploads().stopAll(clockMs());
}

}  // namespace mossbrick
