#pragma once
// The pace of the main loop. The loop never blocks the game, but it draws no
// faster than the display shows: where the driver paces buffer swaps (swap
// interval 1) it runs at the display's rate, otherwise at most 60 passes a
// second. While the game stands still (paused, or the view without the
// keyboard focus behind a dialog, a menu or another window) the preview
// still spins and the swing still settles, but 20 pictures a second show
// that well enough. With nothing moving on the screen at all the loop draws
// only when something happened (an event reached a window); and while the
// game window cannot be seen there is nothing to draw. In both of these the
// loop waits for events, at most 100 ms at a time, so that music and timers
// go on. The pacer only decides; the loop does the waiting and the drawing.
//
// Times are seconds on a monotonic clock, passed in so that tests can drive
// the pacer without waiting.

namespace mossbrick {

enum class Pace {
    kSwapPaced,  // the display paces the swaps: no waiting of our own
    kCapped,     // at most kCappedRate passes a second
    kSlow,       // the game stands still: at most kSlowRate passes a second
    kStill,      // nothing moves: a pass per kIdleWait, drawn only on a change
    kHidden,     // nothing is seen: a pass per kIdleWait, never drawn
};

// What the loop knows at the start of a pass.
struct PassState {
    bool shown = true;           // the game view can be seen
    bool swapPaced = false;      // the driver accepted swap interval 1
    bool standingStill = false;  // the game does not advance this pass
    bool sceneMoves = true;      // something on the screen moves by itself
    bool changed = false;        // an event reached a window since the last pass
};

class FramePacer {
  public:
    static constexpr double kCappedRate = 60;
    static constexpr double kSlowRate = 20;
    static constexpr double kIdleWait = 0.1;
    // Above this many passes a second the driver does not really pace its
    // swaps, whatever it answered; the cap then takes over for good.
    static constexpr double kUnpacedRate = 400;

    // At the start of a pass. Returns true when the pass is the first one
    // of another kind of pace than the last (drawn every frame, slowly, or
    // waiting for events), which makes the passes take another time.
    bool beginPass(double now, const PassState& state);

    // Whether this pass draws the view: always while the game or the scene
    // moves, while still only on a change (or the first still pass, which
    // shows the state just entered), never while hidden.
    bool draws() const { return draws_; }

    // How long the loop may wait for events before the next pass is due;
    // 0 when it is due already. `changed`: an event came in meanwhile,
    // which while still makes the next pass due as soon as the cap allows.
    double secondsToWait(double now, bool changed = false) const;

    // The passes of the last status window, measured over `seconds`: a
    // driver that claims to pace its swaps but runs far faster is ignored
    // from then on.
    void noteRate(int passes, double seconds);

    Pace pace() const { return pace_; }

    // The frame time to go on with after the kind of pace changed: the
    // figure that held when the loop last ran at that kind (a guess for the
    // first time), so the game keeps its speed across the change instead of
    // drifting for the two seconds the smoothing takes. Keeps `current`
    // for the kind that was left.
    float frameTimeAfterChange(float current);

  private:
    // Paces that take about the same time a pass share one frame time.
    enum Kind { kEveryFrame, kSlowly, kWaiting, kKinds };
    static Kind kindOf(Pace pace);

    Pace pace_ = Pace::kCapped;
    Kind lastKind_ = kEveryFrame;
    Kind leftKind_ = kEveryFrame;
    double passStart_ = 0;
    double due_ = 0;  // start of the next pass
    bool draws_ = true;
    bool swapIgnored_ = false;
    float frameTimes_[kKinds] = {0, 0, 0};  // 0: not known yet
};

}  // namespace mossbrick
