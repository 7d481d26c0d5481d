// Pictures as a damaged or hostile archive member may hold them: decoded
// the way the archive decodes them, and every pixel of the result read.
#include <SDL.h>

#include <string_view>

#include "archive/picture.h"
#include "common/log.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mossbrick::LogCapture quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SDL_Surface* surface = mossbrick::decodeRgbaPicture(bytes, "data/fuzz.png");
    if (surface == nullptr) return 0;
    FUZZ_CHECK(surface->w > 0 && surface->h > 0 && surface->pixels != nullptr);
    FUZZ_CHECK(surface->w <= mossbrick::kLargestPictureSide);
    FUZZ_CHECK(surface->h <= mossbrick::kLargestPictureSide);
    FUZZ_CHECK(surface->format->format == SDL_PIXELFORMAT_RGBA32);
    FUZZ_CHECK(surface->pitch >= surface->w * 4);
    unsigned sum = 0;
    for (int row = 0; row < surface->h; ++row) {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch;
        for (int i = 0; i < surface->w * 4; ++i) sum += p[i];
    }
    SDL_FreeSurface(surface);
    return sum == 0xffffffffu;  // keeps the reads; libFuzzer ignores the value
}
