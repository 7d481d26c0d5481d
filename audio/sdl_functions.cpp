#include "audio/sdl_functions.h"

#include <memory>
#include <vector>

namespace mossbrick {
namespace {

// Every function of the table, found in the library that defines it.
bool findSdl(SharedLibrary& library, SdlFunctions& table) {
    return true MOSSBRICK_SDL_FUNCTIONS(MOSSBRICK_LIBRARY_FIND);
}
bool findMixer(SharedLibrary& library, SdlFunctions& table) {
    return true MOSSBRICK_MIXER_FUNCTIONS(MOSSBRICK_LIBRARY_FIND);
}

}  // namespace

// A table with the libraries its functions live in.
struct OpenedSdl {
    OpenedSdl(std::initializer_list<const char*> sdlNames,
              std::initializer_list<const char*> mixerNames)
        : sdl(sdlNames), mixer(mixerNames) {}
    SharedLibrary sdl, mixer;
    SdlFunctions table{};
};

const SdlFunctions* openSdlFunctions(std::initializer_list<const char*> sdlNames,
                                     std::initializer_list<const char*> mixerNames,
                                     std::string* why) {
    auto opened = std::make_unique<OpenedSdl>(sdlNames, mixerNames);
    SdlFunctions& table = opened->table;
    const bool found = opened->sdl.isOpen() && findSdl(opened->sdl, table) &&
                       opened->mixer.isOpen() && findMixer(opened->mixer, table);
    if (!found) {
        if (why) *why = !opened->sdl.error().empty() ? opened->sdl.error() : opened->mixer.error();
        return nullptr;
    }
    // Opened libraries stay open to the end: SDL's threads and the decoded
    // sounds use them until the process ends, and closing one under them
    // would crash. The list is never destroyed, for the same reason.
    static auto* const kept = new std::vector<std::unique_ptr<OpenedSdl>>;
    kept->push_back(std::move(opened));
    return &table;
}

const SdlFunctions* sdlFunctions(std::string* why) {
    static std::string failure;
    static const SdlFunctions* const table =
        openSdlFunctions({"libSDL2-2.0.so.0"}, {"libSDL2_mixer-2.0.so.0"}, &failure);
    if (!table && why) *why = failure;
    return table;
}

}  // namespace mossbrick
