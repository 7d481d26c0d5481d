#pragma once
// The two highscore pages the main window shows: highscore.html with the list
// of one variant, and highscore_full.html with every variant that has
// entries. Both are rebuilt from the table at every call and saved through a
// temporary file; a page that cannot be written is left as it was, silently.
#include <filesystem>
#include <string>

#include "common/loading_progress.h"
#include "highscore/highscore_table.h"
#include "highscore/replay_names.h"
#include "options/options.h"

namespace mossbrick {

inline const std::filesystem::path kLastGamePageFile = "highscore.html";
inline const std::filesystem::path kFullPageFile = "highscore_full.html";

// Row limits: the callers pass 10, 20, 50 or 100, or kAllRows for no limit
// (any negative number means no limit).
inline constexpr int kAllRows = -1;

// The variant of the options record, with every index kept inside its name
// table, so the heading names the variant that is actually played.
VariantKey playedVariant(const Options& record);

// "medium long color tetris with normal tiles and a medium wide x medium high
// playfield": the variant as the pages name it (indices kept in their tables).
std::string variantDescription(const VariantKey& key);

// The page for one variant: its heading and at most rowLimit rows. A row
// whose entry has a replay (`replays`; none when empty) ends in a cell with
// a "watch" link to replays/<its name>.
std::string lastGamePageText(const HighscoreTable& table, int rowLimit, const VariantKey& key,
                             const ReplayLookup& replays = {});

// The nested page of every variant with entries. Reports 768 steps, one per
// (style, tile set, length, width, height) combination.
std::string fullPageText(const HighscoreTable& table, int rowLimit, LoadingProgress& progress,
                         const ReplayLookup& replays = {});

// The two writers link the replays of the replays folder beside the page.
// Writes highscore.html for the variant in the options record.
void writeLastGamePage(const HighscoreTable& table, int rowLimit, const Options& record = options,
                       const std::filesystem::path& file = kLastGamePageFile);

// Writes highscore_full.html; `progress` is the "creating highscore list..."
// window on the desktop.
void writeFullPage(const HighscoreTable& table, int rowLimit, LoadingProgress& progress,
                   const std::filesystem::path& file = kFullPageFile);

}  // namespace mossbrick
