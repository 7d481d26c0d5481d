// highscore.dat as a damaged or hostile file may hold it: loaded the way the
// game loads it, then both highscore pages built from the table. Half of the
// inputs get a checksum that matches, so the entries themselves (texts
// without NUL, any variant numbers, any dates) reach the lists and pages.
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/log.h"
#include "highscore/highscore_file.h"
#include "highscore/highscore_pages.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_folder.h"

using namespace mossbrick;
namespace fs = std::filesystem;

namespace {

// The loader copies broken files beside themselves.
const fs::path& scratchFolder() {
    static const fs::path folder = fuzzScratchFolder("highscore");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool matching = (data[0] & 1) != 0 && bytes.size() >= 4;
    if (matching) {
        // The checksum covers the whole entries; bytes short of one are not read.
        const std::size_t entryBytes =
            (bytes.size() - 4) / kHighscoreEntrySize * kHighscoreEntrySize;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(bytes.data()) + 4, entryBytes));
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    }
    const fs::path file = scratchFolder() / "highscore.dat";
    std::ofstream(file, std::ios::binary) << bytes;

    LogCapture quiet;
    std::size_t entries = 0;
    {
        HighscoreTable table(file);
        NoProgress progress;
        loadHighscores(table, progress);
        entries = table.entries.size();
        if (matching) FUZZ_CHECK(entries == (bytes.size() - 4) / kHighscoreEntrySize);
        if (!table.entries.empty()) {
            (void)lastGamePageText(table, kAllRows, variantOf(table.entries.back()));
        }
        (void)fullPageText(table, 100, progress);
    }
    fs::remove_all(scratchFolder());
    fs::create_directories(scratchFolder());
    return 0;
}
