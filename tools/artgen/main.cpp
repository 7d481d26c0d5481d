// Paints every picture of the game's data archive into a folder:
//   mossbrick_artgen <output folder>
// or the application icons of the desktop, icons/<n>x<n>.png:
//   mossbrick_artgen --icons <output folder>
// The folder receives data/textures/..., data/sky/... and the pictures of
// the windows under data/. Exit status 1 when a file cannot be written.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "pictures.h"

namespace {

// One output file. The painting is stored as a call, not a finished canvas, so that it runs later
// on a worker thread.
struct Picture {
    std::string path;  // inside the output folder
    std::function<artgen::Canvas()> paint;
    int jpegQuality;  // 0 for PNG
};

}  // namespace

int main(int argc, char** argv) {
    using namespace artgen;
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        const std::filesystem::path out = argv[2];
        std::error_code error;
        // With an error code this does not throw. The code is not examined, so a folder that could
        // not be made shows up as a failed save.
        std::filesystem::create_directories(out, error);
        // Each size is painted afresh rather than scaled down. The first failed save ends the run
        // and leaves the icons already written.
        for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
            if (!savePng(paintIcon(size), (out / name).string())) return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [--icons] <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::vector<Picture> pictures = {
        {"data/textures/font.png", paintFontAtlas, 0},
        {"data/textures/block.jpg", paintBlockTexture, 90},
        {"data/textures/dusk_hills_512.jpg", paintBackgroundDusk, 88},
        {"data/textures/moss_glade_512.jpg", paintBackgroundMoss, 88},
        {"data/textures/spheremap.jpg", paintSphereMap, 90},
        {"data/textures/billboard_star.jpg", paintParticleStar, 92},
        {"data/textures/mossbrick_logo.png", paintLogo, 0},
        {"data/textures/block_symbols.png", paintSymbolAtlas, 0},
        {"data/mossbrick_splashscreen.jpg", paintSplash, 90},
        {"data/mossbrick_icon_48.png", [] { return paintIcon(48); }, 0},
        {"data/tetris_tile_small.jpg", [] { return paintThumbnail(0); }, 92},
        {"data/mossbrick_tile_small.jpg", [] { return paintThumbnail(1); }, 92},
        {"data/complex_tile_small.jpg", [] { return paintThumbnail(2); }, 92},
        {"data/snail_speed.jpg", [] { return paintSpeedPicture(0); }, 92},
        {"data/slow_speed.jpg", [] { return paintSpeedPicture(1); }, 92},
        {"data/medium_speed.jpg", [] { return paintSpeedPicture(2); }, 92},
        {"data/fast_speed.jpg", [] { return paintSpeedPicture(3); }, 92},
    };
    // The position in this list is the slot number given to paintSkyFace, so reordering the names
    // would put pictures under the wrong file names.
    const char* faces[] = {"right", "left", "top", "bottom", "front", "back"};
    for (int slot = 0; slot < 6; ++slot) {
        // slot is captured by value because the call runs after this loop has ended.
        pictures.push_back({std::string("data/sky/arctic_") + faces[slot] + ".jpg",
                            [slot] { return paintSkyFace(slot, 512); }, 90});
    }

    std::error_code error;
    // Creates data as the parent too. A picture listed for any other folder needs that folder
    // created here as well.
    std::filesystem::create_directories(out / "data/textures", error);
    std::filesystem::create_directories(out / "data/sky", error);
    SDL_SetMainReady();

    // The pictures are independent; paint them side by side.
    std::vector<int> ok(pictures.size(), 0);
    std::mutex saving;  // the image writers are not known to be thread-safe
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when the count is unknown; at least one worker must start,
    // or nothing would be painted.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            // Worker t takes every threads-th picture: with 8 workers and 23 pictures, worker 0
            // paints 0, 8 and 16, worker 7 paints 7 and 15. No index is shared, so no queue is
            // needed.
            for (std::size_t i = t; i < pictures.size(); i += threads) {
                // Painted before the lock is taken, so only the saving is serial. Paint functions
                // must therefore not change shared state.
                const Canvas canvas = pictures[i].paint();
                const std::string path = (out / pictures[i].path).string();
                std::lock_guard<std::mutex> lock(saving);
                ok[i] = pictures[i].jpegQuality > 0 ? saveJpg(canvas, path, pictures[i].jpegQuality)
                                                    : savePng(canvas, path);
            }
        });
    }
    // The workers use pictures, out, ok and saving by reference, so they must finish before ok is
    // read and main returns.
    for (auto& w : workers) w.join();
    // Unlike the icons, one failure does not stop the other pictures; it only sets the exit
    // status.
    for (int v : ok)
        if (!v) return 1;
    return 0;
}
