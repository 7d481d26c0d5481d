#pragma once
// The pace of the main loop. The loop never blocks the game, but it draws no
// faster than the display shows: where the driver paces buffer swaps (swap
// interval 1) it runs at the display's rate, otherwise at most 120 passes a
// second. While the game window cannot be seen there is nothing to draw, and
// the loop waits for events, at most 100 ms at a time, so that music and
// timers go on. The pacer only decides; the loop does the waiting.
//
// Times are seconds on a monotonic clock, passed in so that tests can drive
// the pacer without waiting.

namespace mossbrick {

enum class Pace {
    kSwapPaced,  // the display paces the swaps: no waiting of our own
    kCapped,     // at most kCappedRate passes a second
    kHidden,     // nothing is seen: one pass per kHiddenWait at the latest
};

class FramePacer {
  public:
    static constexpr double kCappedRate = 120;
    static constexpr double kHiddenWait = 0.1;
    // Above this many passes a second the driver does not really pace its
    // swaps, whatever it answered; the cap then takes over for good.
    static constexpr double kUnpacedRate = 400;

    // At the start of a pass. swapPaced: the driver accepted swap interval 1
    // for the view's context. Returns true when the pass is the first one in
    // another pace than the last (the game window was hidden or shown).
    bool beginPass(double now, bool windowShown, bool swapPaced);

    // How long the loop may wait for events before the next pass is due;
    // 0 when it is due already.
    double secondsToWait(double now) const;

    // The passes of the last status window, measured over `seconds`: a
    // driver that claims to pace its swaps but runs far faster is ignored
    // from then on.
    void noteRate(int passes, double seconds);

    Pace pace() const { return pace_; }

    // The frame time to go on with after the window was hidden or shown:
    // the figure that held when the game was last in that state (a guess
    // for the first time), so the game keeps its speed across the change
    // instead of drifting for the two seconds the smoothing takes. Keeps
    // `current` for the state that was left.
    float frameTimeAfterChange(float current);

  private:
    Pace pace_ = Pace::kCapped;
    Pace lastPace_ = Pace::kCapped;
    double due_ = 0;  // start of the next pass
    bool swapIgnored_ = false;
    float shownFrameTime_ = 0;  // 0: not known yet
    float hiddenFrameTime_ = static_cast<float>(kHiddenWait);
};

}  // namespace mossbrick
