/*
 * Drains SDL's controller events once per poll and sends real buttons and left-stick changes alike
 * through button(), which updates the repeat state and calls the handler. Due repeats are reported
 * last, once the releases of the same pass are applied. Open pads are keyed by instance id, while
 * the repeat state and the two stick axes are shared by all pads.
 */
#include "app/gamepads.h"

#include <SDL.h>

#include <string>

#include "common/log.h"

namespace mossbrick {

Gamepads::Gamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) < 0) {
        logError(std::string("\nno gamepads: ") + SDL_GetError());
        return;
    }
    started_ = true;
    // Pads present at the start arrive as device-added events at the first
    // poll, like pads plugged in later.
}

Gamepads::~Gamepads() {
    // SDL counts subsystem starts, so only a successful start is matched by a quit. The pads are
    // closed first, while the subsystem still runs.
    if (started_) {
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        pads_.clear();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    logConsole("\ngamepads free'd.");
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        logError(std::string("\ncannot open gamepad: ") + SDL_GetError());
        return;
    }
    // The device index is only good for opening; removal events carry the instance id, so that is
    // the map's key.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open: the reference goes again
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    logConsole(std::string("\ngamepad connected: ") + (name ? name : "unnamed"));
}

void Gamepads::close(int instanceId) {
    auto found = pads_.find(instanceId);
    if (found == pads_.end()) return;
    // The name belongs to the open controller, so it is read before the close.
    const char* name = SDL_GameControllerName(found->second);
    logConsole(std::string("\ngamepad disconnected: ") + (name ? name : "unnamed"));
    SDL_GameControllerClose(found->second);
    pads_.erase(found);
    // Whatever it held is let go.
    repeat_.releaseAll();
}

void Gamepads::button(std::string_view name, bool down, ClockMs now, const ButtonHandler& pressed,
                      const RepeatRule& repeats) {
    if (!down) {
        repeat_.release(name);
        return;
    }
    // The repeat rule is asked before the handler runs, so a handler that changes the bindings
    // affects it from the next press on.
    repeat_.press(name, repeats(name), now);
    pressed(name);
}

void Gamepads::poll(ClockMs now, const ButtonHandler& pressed, const RepeatRule& repeats) {
    if (!started_) return;
    SDL_Event event;
    // Only controller events: the game reads nothing else from SDL.
    SDL_PumpEvents();
    // Takes one event at a time; an empty queue gives 0 and an error a negative number, and both
    // end the loop.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                          SDL_CONTROLLERDEVICEREMAPPED) > 0) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                close(event.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(event.cbutton.button));
                if (name)
                    button(name, event.type == SDL_CONTROLLERBUTTONDOWN, now, pressed, repeats);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                // Other axes, such as the right stick and the triggers, leave the pointer null and
                // are ignored.
                StickAxis* axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX   ? &stickX_
                                  : event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ? &stickY_
                                                                                  : nullptr;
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
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Repeats go straight to the handler, since passing them through button() would register a new
    // press.
    for (const std::string& held : repeat_.due(now)) pressed(held);
}

}  // namespace mossbrick
