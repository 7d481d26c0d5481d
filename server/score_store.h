#pragma once
// The score server's storage: one small interface, two engines. SQLite keeps
// everything in one local file; PostgreSQL lets several server processes
// share one database. Every call may be made from any worker thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "highscore/highscore_entry.h"

namespace mossbrick {

enum class AddResult {
    Stored,         // committed to disk by the time the call returns
    AlreadyStored,  // an identical entry was stored before (a retried upload)
    Failed,         // nothing stored; the reason went to the error log
};

// An entry as the lists read it back: `id` orders entries by arrival and
// names the entry's replay; verified entries are those stored with the
// replay that reached their score.
struct StoredEntry : HighscoreEntry {
    std::int64_t id = 0;
    bool verified = false;
};

// A stored replay as looked up: `readable` is false when the database could
// not be read (the reason is logged); `bytes` is empty when the entry does
// not exist or has no replay.
struct StoredReplay {
    bool readable = false;
    std::optional<std::string> bytes;
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;

    // Stores one entry in one transaction and returns only after the commit
    // is durable, so an answer of success survives a crash. A non-empty
    // `verifiedReplay` is kept with the entry and marks it verified; the
    // caller has played it to the entry's score.
    virtual AddResult add(const HighscoreEntry& entry, std::string_view verifiedReplay) = 0;
    AddResult add(const HighscoreEntry& entry) { return add(entry, {}); }

    // Stores many entries in one transaction, all or none (filling a
    // database at once), every one unverified. The number of new entries; nullopt when nothing
    // was stored (the reason is logged).
    virtual std::optional<std::size_t> addAll(const std::vector<HighscoreEntry>& entries) = 0;

    // The list of one variant, best score first; among equal scores the
    // later upload first. At most `limit` entries, every one when 0; only
    // verified ones when `verifiedOnly`. nullopt when the database could
    // not be read (the reason is logged).
    virtual std::optional<std::vector<StoredEntry>> variantList(const VariantKey& key,
                                                                std::size_t limit,
                                                                bool verifiedOnly) = 0;
    std::optional<std::vector<StoredEntry>> variantList(const VariantKey& key, std::size_t limit) {
        return variantList(key, limit, false);
    }

    // The best `limit` entries (0: all) of every variant, grouped by variant
    // in key order (game style, tile set, game length, width, height), each
    // group ordered as variantList orders it.
    virtual std::optional<std::vector<StoredEntry>> allLists(std::size_t limit) = 0;

    // The replay stored with entry `id`.
    virtual StoredReplay replay(std::int64_t id) = 0;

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
