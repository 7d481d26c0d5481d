#pragma once
// The SDL2 and SDL_mixer functions the game calls, found when the sound
// starts (after the first frame) rather than linked: the two libraries
// bring some seventy more (sound servers, codecs, a synthesiser) whose
// loading would otherwise delay the first frame and every later symbol
// lookup. The headers give the types and constants; every call goes
// through this table.
#include <SDL.h>
#include <SDL_mixer.h>

#include <initializer_list>
#include <string>

#include "common/shared_library.h"

namespace mossbrick {

// Each function once: its prefix and name, in the library that has it.
// SDL2: start-up, errors, memory streams, events, game controllers.
#define MOSSBRICK_SDL_FUNCTIONS(F)            \
    F(SDL_, SetHint)                          \
    F(SDL_, Init)                             \
    F(SDL_, InitSubSystem)                    \
    F(SDL_, QuitSubSystem)                    \
    F(SDL_, Quit)                             \
    F(SDL_, GetError)                         \
    F(SDL_, RWFromConstMem)                   \
    F(SDL_, RWclose)                          \
    F(SDL_, PumpEvents)                       \
    F(SDL_, PeepEvents)                       \
    F(SDL_, FlushEvents)                      \
    F(SDL_, GameControllerOpen)               \
    F(SDL_, GameControllerClose)              \
    F(SDL_, GameControllerName)               \
    F(SDL_, GameControllerGetJoystick)        \
    F(SDL_, GameControllerGetStringForButton) \
    F(SDL_, JoystickInstanceID)
// SDL_mixer: the device, the effects and the music.
#define MOSSBRICK_MIXER_FUNCTIONS(F) \
    F(Mix_, OpenAudio)               \
    F(Mix_, CloseAudio)              \
    F(Mix_, QuerySpec)               \
    F(Mix_, AllocateChannels)        \
    F(Mix_, LoadWAV_RW)              \
    F(Mix_, FreeChunk)               \
    F(Mix_, PlayChannel)             \
    F(Mix_, Volume)                  \
    F(Mix_, LoadMUS_RW)              \
    F(Mix_, FreeMusic)               \
    F(Mix_, PlayMusic)               \
    F(Mix_, PlayingMusic)            \
    F(Mix_, PausedMusic)             \
    F(Mix_, PauseMusic)              \
    F(Mix_, ResumeMusic)             \
    F(Mix_, VolumeMusic)

struct SdlFunctions {
    MOSSBRICK_SDL_FUNCTIONS(MOSSBRICK_LIBRARY_POINTER)
    MOSSBRICK_MIXER_FUNCTIONS(MOSSBRICK_LIBRARY_POINTER)
};

// The table, opened and filled at the first call (from any thread; later
// calls wait for it): null when either library or one of its functions is
// missing, and then `why` (when given) says which; the game then runs
// silently and without gamepads.
const SdlFunctions* sdlFunctions(std::string* why = nullptr);

// For tests: fills a table from the libraries named (their run-time names,
// newest first) without keeping it; null and `why` when one is missing.
// The table's libraries stay open for the rest of the process.
const SdlFunctions* openSdlFunctions(std::initializer_list<const char*> sdlNames,
                                     std::initializer_list<const char*> mixerNames,
                                     std::string* why);

}  // namespace mossbrick
