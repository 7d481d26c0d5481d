#include "highscore/highscore_table.h"

#include <algorithm>

#include "common/log.h"
#include "highscore/highscore_file.h"

namespace mossbrick {

HighscoreTable::~HighscoreTable() {
    if (file_.empty()) return;
    saveHighscores(*this);
    logError("\nhscores free'd.");
}

void addHighscore(HighscoreTable& table, const HighscoreEntry& entry) {
    table.entries.push_back(entry);
    if (table.onAdded) table.onAdded(table.entries.back());
}

std::vector<HighscoreEntry> variantList(
    const HighscoreTable& table, const VariantKey& key,
    const std::function<void(const HighscoreEntry&)>& eachMatch) {
    std::vector<HighscoreEntry> list;
    for (const HighscoreEntry& entry : table.entries) {
        if (variantOf(entry) != key) continue;
        if (eachMatch) eachMatch(entry);
        list.push_back(entry);
    }
    // Ascending and stable, then reversed: among equal scores the entry added
    // last is shown first, for lists of any length.
    std::stable_sort(
        list.begin(), list.end(),
        [](const HighscoreEntry& a, const HighscoreEntry& b) { return a.score < b.score; });
    std::reverse(list.begin(), list.end());
    return list;
}

}  // namespace mossbrick
