// settings.ini as a player's editor (or a damaged disk) may leave it: read
// the way the game reads it, then saved and read back. Every line the game
// does not own must survive the save, and a second save must write the
// same text as the first: what the game wrote, it reads back as written.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/log.h"
#include "options/player_settings.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_folder.h"

using namespace mossbrick;
namespace fs = std::filesystem;

namespace {

const fs::path& scratchFile() {
    static const fs::path file = fuzzScratchFolder("settings") / "settings.ini";
    return file;
}

std::string readBack(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LogCapture quiet;
    const fs::path& file = scratchFile();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    PlayerSettings settings;
    IniDocument document;
    loadPlayerSettings(settings, document, file);
    FUZZ_CHECK(savePlayerSettings(settings, document, file));
    const std::string first = readBack(file);

    PlayerSettings again;
    IniDocument reread;
    loadPlayerSettings(again, reread, file);
    FUZZ_CHECK(savePlayerSettings(again, reread, file));
    FUZZ_CHECK(readBack(file) == first);
    return 0;
}
