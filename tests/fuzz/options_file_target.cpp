// options.dat as a damaged or hostile file may hold it: loaded the way the
// game loads it, then a short demonstration played with the record as
// loaded, so every member the game core reads (variant, physics mode,
// smoothing, gravity, particles) is used with whatever the file held.
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "common/log.h"
#include "game/headless_driver.h"
#include "options/options_file.h"
#include "options/options_layout.h"
#include "tests/fuzz/fuzz_target.h"

using namespace mossbrick;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LogCapture quiet;
    // A file in memory: loadOptions reads a path, as the game does.
    const int fd = memfd_create("options.dat", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, data, size) == static_cast<ssize_t>(size));
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    Options record;
    // A file of the wrong size asks for a preset; the answer comes from the
    // input, unknown preset numbers included.
    loadOptions(
        record, [&] { return size > 0 ? data[0] % 6 - 1 : 2; }, path);
    close(fd);

    const unsigned char* image = reinterpret_cast<const unsigned char*>(&record);
    for (std::size_t offset : boolMemberOffsets()) FUZZ_CHECK(image[offset] <= 1);

    options = record;
    DemoGameSettings settings;
    settings.game_style = record.game_style;
    settings.game_length = record.game_length;
    settings.tile_style = record.tile_style;
    settings.pwidth = record.pwidth;
    settings.pheight = record.pheight;
    settings.seed = size;
    settings.tickCap = 400;
    playDemoGame(settings);
    options = Options{};
    return 0;
}
