/*
 * Gives the tests records with known content and a folder on the real disk, so that expected pages
 * and form fields can be written out as literal text. The functions are inline because several
 * test sources include this header.
 */
#pragma once
// Small builders shared by the highscore tests: entries, a scratch folder,
// whole-file reads and a recorder of progress reports.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/loading_progress.h"
#include "common/text_buffer.h"
#include "highscore/highscore_entry.h"
#include "tests/support/loading_recorder.h"

namespace mossbrick::testing {

namespace fs = std::filesystem;

// The key lists width before height. The fixed date has one-digit parts, so zero padding shows up
// in a page as 03.07.2004 09:05.
inline HighscoreEntry makeEntry(const std::string& name, int score,
                                VariantKey key = {1, 1, 1, 1, 1}) {
    HighscoreEntry entry;
    writeText(entry.name, name);
    entry.score = score;
    entry.game_style = key.game_style;
    entry.game_length = key.game_length;
    entry.tile_style = key.tile_style;
    entry.pwidth = key.pwidth;
    entry.pheight = key.pheight;
    entry.day = 3;
    entry.month = 7;
    entry.year = 2004;
    entry.hour = 9;
    entry.minute = 5;
    return entry;
}

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes can be read back at once.
inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A fresh folder per test, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "mossbrick-hs-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, which is why the pattern is a mutable
        // string.
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Permissions come back first, or a folder made read-only could not be emptied. The
        // error_code overloads keep the destructor from throwing.
        fs::permissions(path_, fs::perms::owner_all, ignored);
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace mossbrick::testing
