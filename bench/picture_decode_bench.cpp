// Decoding the first frame's pictures (the seven textures and the six sky
// faces of the game's archive, read into memory first) with the game's
// decoders, and with SDL2_image and its conversion to RGBA32, which the
// game used before, in one run. Run with repetitions and random
// interleaving: build/bench/picture_decode_bench --benchmark_repetitions=9
// --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

#include "archive/picture.h"
#include "archive/resource_archive.h"
#include "common/log.h"

namespace mossbrick {
namespace {

// The members' bytes; this program carries the game's archive.
const std::vector<std::string>& firstFramePictures() {
    static const std::vector<std::string> pictures = [] {
        LogCapture quiet;
        ResourceArchive archive("", "/proc/self/exe");
        std::vector<std::string> paths;
        for (const std::string& entry :
             archive.readListFile("data/textures.dat", 7).value_or(std::vector<std::string>{}))
            paths.push_back("data/" + entry);
        tinyxml2::XMLDocument sky;
        if (archive.loadXmlDocument("data/sky_arctic.xml", sky))
            for (auto* image = sky.FirstChildElement("skybox")->FirstChildElement("image"); image;
                 image = image->NextSiblingElement("image"))
                paths.push_back(std::string("data/") + image->Attribute("file"));
        std::vector<std::string> bytes;
        for (const std::string& path : paths)
            if (std::string member; archive.readFile(path, member)) bytes.push_back(member);
        return bytes;
    }();
    return pictures;
}

void BM_DecodeFirstFramePictures_Ours(benchmark::State& state) {
    const auto& pictures = firstFramePictures();
    if (pictures.size() != 13) state.SkipWithError("the archive's pictures are not all there");
    for (auto _ : state)
        for (const std::string& bytes : pictures) {
            auto picture = decodeRgbaPicture(bytes, "bench");
            benchmark::DoNotOptimize(picture);
        }
}
BENCHMARK(BM_DecodeFirstFramePictures_Ours)->Unit(benchmark::kMillisecond);

void BM_DecodeFirstFramePictures_SdlImage(benchmark::State& state) {
    const auto& pictures = firstFramePictures();
    if (pictures.size() != 13) state.SkipWithError("the archive's pictures are not all there");
    for (auto _ : state)
        for (const std::string& bytes : pictures) {
            SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            SDL_Surface* decoded = IMG_Load_RW(stream, 1);
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
            benchmark::DoNotOptimize(rgba->pixels);
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(decoded);
        }
}
BENCHMARK(BM_DecodeFirstFramePictures_SdlImage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mossbrick

BENCHMARK_MAIN();
