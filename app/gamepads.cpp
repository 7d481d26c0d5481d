/*
 * Turns SDL controller events into named button presses for a handler passed in by the caller.
 * Once start() has succeeded, each poll() drains the controller events, opens and closes pads as
 * they come and go, and sends buttons and left-stick moves through button(), which also feeds the
 * repeat state. Pads share that one repeat state and the two stick axes, so a press is known by
 * its name, not by its pad.
 */
#include "app/gamepads.h"

#include <string>

#include "audio/sdl_functions.h"
#include "common/log.h"

namespace mossbrick {

void Gamepads::start(const SdlFunctions* sdl) {
    if (started() || !sdl) return;
    if (sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) {
        logError(std::string("\nno gamepads: ") + sdl->GetError());
        return;
    }
    // Set only after the subsystem is up: on failure it stays null, started() reports false and
    // poll() returns at once.
    sdl_ = sdl;
    // Pads present at the start arrive as device-added events at the first
    // poll, like pads plugged in later.
}

Gamepads::~Gamepads() {
    if (started()) {
        // The pads are closed while their subsystem still runs; quitting it comes last.
        for (auto& [id, pad] : pads_) sdl_->GameControllerClose(pad);
        pads_.clear();
        sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    logConsole("\ngamepads free'd.");
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* pad = sdl_->GameControllerOpen(deviceIndex);
    if (!pad) {
        logError(std::string("\ncannot open gamepad: ") + sdl_->GetError());
        return;
    }
    // A device index changes as pads come and go, while the instance id stays with the pad until
    // it is unplugged and is what the removal event carries, so the map is keyed by it.
    const int id = sdl_->JoystickInstanceID(sdl_->GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        sdl_->GameControllerClose(pad);  // already open: the reference goes again
        return;
    }
    pads_[id] = pad;
    const char* name = sdl_->GameControllerName(pad);
    logConsole(std::string("\ngamepad connected: ") + (name ? name : "unnamed"));
}

void Gamepads::close(int instanceId) {
    auto found = pads_.find(instanceId);
    if (found == pads_.end()) return;
    // The name is read before the close, which ends the use of the pad's pointer.
    const char* name = sdl_->GameControllerName(found->second);
    logConsole(std::string("\ngamepad disconnected: ") + (name ? name : "unnamed"));
    sdl_->GameControllerClose(found->second);
    pads_.erase(found);
    // Whatever it held is let go.
    repeat_.releaseAll();
}

void Gamepads::button(std::string_view name, bool down, ClockMs now, const ButtonHandler& pressed,
                      const RepeatRule& repeats) {
    // A release only ends the repeat; the handler hears of presses alone.
    if (!down) {
        repeat_.release(name);
        return;
    }
    repeat_.press(name, repeats(name), now);
    pressed(name);
}

void Gamepads::poll(ClockMs now, const ButtonHandler& pressed, const RepeatRule& repeats) {
    if (!started()) return;
    SDL_Event event;
    // Only controller events: the game reads nothing else from SDL.
    sdl_->PumpEvents();
    while (sdl_->PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                            SDL_CONTROLLERDEVICEREMAPPED) > 0) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // For an added pad `which` is a device index, for a removed one an instance id.
                open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                close(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = sdl_->GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(event.cbutton.button));
                if (name)
                    button(name, event.type == SDL_CONTROLLERBUTTONDOWN, now, pressed, repeats);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                StickAxis* axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? &stickX_
                                  : event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? &stickY_
                                                                                  : nullptr;
                // Other axes, such as the right stick and the triggers, are ignored. One move may
                // bring several changes, or none while the stick stays within its thresholds.
                if (axis)
                    for (const auto& change : axis->move(event.caxis.value))
                        button(change.button, change.pressed, now, pressed, repeats);
                break;
            }
            default:
                break;
        }
    }
    // Nothing else in SDL's queue is read (the joystick events of the same
    // pads, audio devices): drop it so the queue never fills up.
    sdl_->FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Repeats come after the events, so a button let go in this pass does not fire again.
    for (const std::string& held : repeat_.due(now)) pressed(held);
}

}  // namespace mossbrick
