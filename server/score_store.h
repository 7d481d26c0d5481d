#pragma once
// The score server's storage: one small interface, two engines. SQLite keeps
// everything in one local file; PostgreSQL lets several server processes
// share one database. Every call may be made from any worker thread.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "highscore/highscore_entry.h"

namespace mossbrick {

enum class AddResult {
    Stored,         // committed to disk by the time the call returns
    AlreadyStored,  // an identical entry was stored before (a retried upload)
    Failed,         // nothing stored; the reason went to the error log
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;

    // Stores one entry in one transaction and returns only after the commit
    // is durable, so an answer of success survives a crash.
    virtual AddResult add(const HighscoreEntry& entry) = 0;

    // Stores many entries in one transaction, all or none (filling a
    // database at once). The number of new entries; nullopt when nothing
    // was stored (the reason is logged).
    virtual std::optional<std::size_t> addAll(const std::vector<HighscoreEntry>& entries) = 0;

    // The list of one variant, best score first; among equal scores the
    // later upload first. At most `limit` entries, every one when 0.
    // nullopt when the database could not be read (the reason is logged).
    virtual std::optional<std::vector<HighscoreEntry>> variantList(const VariantKey& key,
                                                                   std::size_t limit) = 0;

    // The best `limit` entries (0: all) of every variant, grouped by variant
    // in key order (game style, tile set, game length, width, height), each
    // group ordered as variantList orders it.
    virtual std::optional<std::vector<HighscoreEntry>> allLists(std::size_t limit) = 0;

    // Number of stored entries; nullopt when the database cannot be reached.
    virtual std::optional<std::size_t> count() = 0;
};

// Opens (creating the schema where needed) the store named by `database`:
// "sqlite:PATH" or a bare path for SQLite, "postgresql://..." or
// "postgres://..." for PostgreSQL. Returns null and logs why on failure.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& database);

// The database name fit for a log line: a password in a connection URL is
// replaced by "***".
std::string describeDatabase(const std::string& database);

}  // namespace mossbrick
