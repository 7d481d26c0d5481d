#pragma once
// Every confirmed game of every variant, in the order the games were added.
// The table never drops or sorts entries; a highscore list is computed on
// demand by variantList.
#include <filesystem>
#include <functional>
#include <vector>

#include "highscore/highscore_entry.h"

namespace mossbrick {

inline const std::filesystem::path kHighscoreFile = "highscore.dat";

class HighscoreTable {
  public:
    // A table in memory only: nothing is saved when it goes away.
    HighscoreTable() = default;
    // A table kept in `file`: loadHighscores reads it, saveHighscores writes
    // it, and the table saves itself once more when it is destroyed.
    explicit HighscoreTable(std::filesystem::path file) : file_(std::move(file)) {}
    // A table kept in a file saves it, then logs "\nhscores free'd.".
    ~HighscoreTable();
    HighscoreTable(const HighscoreTable&) = delete;
    HighscoreTable& operator=(const HighscoreTable&) = delete;

    // Empty for a table in memory only.
    const std::filesystem::path& file() const { return file_; }

    std::vector<HighscoreEntry> entries;
    // Told of every entry addHighscore adds, right after it is in the table
    // (the game keeps the finished game's replay under the entry's name
    // then, before the pages that link it are written).
    std::function<void(const HighscoreEntry&)> onAdded;

  private:
    std::filesystem::path file_;
};

// Appends a copy of the entry at the end of the table and tells onAdded.
void addHighscore(HighscoreTable& table, const HighscoreEntry& entry);

// The highscore list of one variant: copies of the matching entries, highest
// score first; among equal scores the later-added entry comes first.
// `eachMatch`, when given, sees every matching entry in table order while the
// table is filtered, before the sort.
std::vector<HighscoreEntry> variantList(
    const HighscoreTable& table, const VariantKey& key,
    const std::function<void(const HighscoreEntry&)>& eachMatch = nullptr);

}  // namespace mossbrick
