#pragma once
// Gamepads through SDL's game-controller interface: pads plugged in before
// or while the game runs are opened, pads pulled out are closed, each with
// one log line. Each main-loop pass turns their buttons and left stick into
// button presses by name, with held buttons repeating like held keys.
#include <functional>
#include <map>
#include <string_view>

#include "app/pad_input.h"
#include "common/clock.h"

struct _SDL_GameController;

namespace mossbrick {

struct SdlFunctions;

class Gamepads {
  public:
    Gamepads() = default;
    // Starts SDL's game-controller subsystem through `sdl` (null: no pads),
    // after the audio; without it (one log line) the game simply has no
    // pads. Only the first call does anything.
    void start(const SdlFunctions* sdl);
    ~Gamepads();  // closes the pads; logs "\ngamepads free'd."
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Called with a button's name when it is pressed or repeats.
    using ButtonHandler = std::function<void(std::string_view button)>;
    // Which buttons repeat while held (the bound directions).
    using RepeatRule = std::function<bool(std::string_view button)>;

    // Reads SDL's pending controller events and due repeats.
    void poll(ClockMs now, const ButtonHandler& pressed, const RepeatRule& repeats);

    bool started() const { return sdl_ != nullptr; }
    int connected() const { return static_cast<int>(pads_.size()); }

  private:
    void open(int deviceIndex);
    void close(int instanceId);
    void button(std::string_view name, bool down, ClockMs now, const ButtonHandler& pressed,
                const RepeatRule& repeats);

    const SdlFunctions* sdl_ = nullptr;  // set once the subsystem started
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    PadRepeat repeat_;
    StickAxis stickX_{"dpleft", "dpright"};
    StickAxis stickY_{"dpup", "dpdown"};
};

}  // namespace mossbrick
