#pragma once
// Readable texts of entries for the server tests, so that a mismatch shows
// which field differs.
#include <string>
#include <vector>

#include "server/score_store.h"

namespace mossbrick::testing {

// Every meaningful field (texts up to their NUL) as one line.
std::string describe(const HighscoreEntry& entry);
std::vector<std::string> describe(const std::vector<StoredEntry>& entries);
// The names of the entries as a list reads them, in order.
std::vector<std::string> names(const std::vector<StoredEntry>& entries);

}  // namespace mossbrick::testing
