#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <vector>

#include "server/score_sql.h"
#include "server/server_log.h"

namespace mossbrick {
namespace {

using score_sql::kEntryColumns;
using score_sql::kListColumns;

// Reads the connection's most recent error, so it must be called before another SQLite call on
// `db` replaces it.
void logSqliteError(sqlite3* db, std::string_view what) {
    serverError(std::string("sqlite: ") + std::string(what) + ": " + sqlite3_errmsg(db));
}

// One connection with the statements it has prepared.
class Connection {
  public:
    // Statements go before the connection they belong to. Slots never prepared are null, which
    // sqlite3_finalize ignores, as the close does for a null connection.
    ~Connection() {
        for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }

    static std::unique_ptr<Connection> open(const std::string& path) {
        auto connection = std::unique_ptr<Connection>(new Connection);
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &connection->db_, flags, nullptr) != SQLITE_OK) {
            // SQLite's own message ("unable to open database file") does not
            // say why; the system's does ("Permission denied").
            int reason = sqlite3_system_errno(connection->db_);
            logSqliteError(connection->db_, "cannot open " + path);
            if (reason != 0) serverError("sqlite: " + path + ": " + std::strerror(reason));
            return nullptr;
        }
        // Another process (or our own writer) may hold the write lock for a
        // moment; wait for it instead of failing at once.
        sqlite3_busy_timeout(connection->db_, 10000);
        // FULL makes every commit sync the write-ahead log: durable on return.
        if (!connection->exec("PRAGMA synchronous = FULL")) return nullptr;
        return connection;
    }

    bool exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            serverError("sqlite: " + sql + ": " + (message ? message : "failed"));
            // SQLite allocated the message, so it must be released with sqlite3_free; a null
            // pointer is fine.
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // Ends a failed transaction, unless SQLite has already rolled it back
    // itself (as it does on a full disk), which would log a second error.
    void rollback() {
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    }

    // The statement for `sql`, prepared once per connection and reset for reuse.
    sqlite3_stmt* statement(std::size_t slot, const std::string& sql) {
        // The first request for kAllLists on a new connection grows the vector from 0 to 3 and
        // leaves the two slots before it null. `sql` matters only while a slot is null, so a slot
        // must be used with the same text every time. A failed prepare leaves the slot null, and
        // the next call tries again.
        if (statements_.size() <= slot) statements_.resize(slot + 1, nullptr);
        if (!statements_[slot] &&
            sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statements_[slot],
                               nullptr) != SQLITE_OK) {
            logSqliteError(db_, "cannot prepare " + sql);
            return nullptr;
        }
        // SQLite refuses to bind to a statement that is still running, so the reset comes first.
        // Clearing the bindings keeps values of the previous call from leaking into this one.
        sqlite3_reset(statements_[slot]);
        sqlite3_clear_bindings(statements_[slot]);
        return statements_[slot];
    }

    sqlite3* db() const { return db_; }

  private:
    Connection() = default;
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

enum Slot : std::size_t { kInsert, kVariantList, kAllLists, kCount, kReplay };

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away while
// the statement still holds the binding. Parameter indices start at 1.
void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Runs a prepared query and collects its rows as entries.
std::optional<std::vector<StoredEntry>> collectEntries(Connection& connection,
                                                       sqlite3_stmt* statement) {
    std::vector<StoredEntry> entries;
    std::array<std::string_view, kListColumns> row;
    for (;;) {
        int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            logSqliteError(connection.db(), "reading the lists");
            sqlite3_reset(statement);
            return std::nullopt;
        }
        for (std::size_t column = 0; column < kListColumns; ++column) {
            int c = static_cast<int>(column);
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row[column] = std::string_view(text ? text : "", sqlite3_column_bytes(statement, c));
        }
        entries.push_back(score_sql::entryFromRow(row));
    }
    sqlite3_reset(statement);
    return entries;
}

class SqliteStore final : public ScoreStore {
  public:
    explicit SqliteStore(std::string path, std::unique_ptr<Connection> writer)
        : path_(std::move(path)), writer_(std::move(writer)) {}

    // Uploads that arrive while a commit is under way wait for it and then
    // go into the next transaction together: one sync of the log for all of
    // them, and each is answered only once that commit is on disk.
    AddResult add(const HighscoreEntry& entry, std::string_view verifiedReplay) override {
        PendingAdd pending{&entry, verifiedReplay};
        std::unique_lock lock(queueMutex_);
        queue_.push_back(&pending);
        while (!pending.done) {
            if (committing_) {
                committed_.wait(lock);
                continue;
            }
            committing_ = true;
            std::vector<PendingAdd*> batch;
            batch.swap(queue_);
            lock.unlock();
            commitTogether(batch);
            lock.lock();
            for (PendingAdd* done : batch) done->done = true;
            committing_ = false;
            committed_.notify_all();
        }
        return pending.result;
    }

    std::optional<std::size_t> addAll(const std::vector<HighscoreEntry>& entries) override {
        std::lock_guard lock(writerMutex_);
        if (!writer_->exec("BEGIN IMMEDIATE")) return std::nullopt;
        std::size_t added = 0;
        for (const HighscoreEntry& entry : entries) {
            int changes = insert(entry, {});
            if (changes < 0) {
                writer_->rollback();
                return std::nullopt;
            }
            added += changes;
        }
        if (!writer_->exec("COMMIT")) {
            writer_->rollback();
            return std::nullopt;
        }
        return added;
    }

    std::optional<std::vector<StoredEntry>> variantList(const VariantKey& key, std::size_t limit,
                                                        bool verifiedOnly) override {
        Reader reader(*this);
        if (!reader) return std::nullopt;
        sqlite3_stmt* query = reader->statement(kVariantList, score_sql::variantListSql());
        if (!query) return std::nullopt;
        int values[] = {key.game_style, key.game_length, key.tile_style, key.pwidth, key.pheight};
        for (int i = 0; i < 5; ++i) sqlite3_bind_int(query, i + 1, values[i]);
        sqlite3_bind_int(query, 6, verifiedOnly ? 1 : 0);
        sqlite3_bind_int64(query, 7, score_sql::sqlLimit(limit));
        return collectEntries(*reader, query);
    }

    std::optional<std::vector<StoredEntry>> allLists(std::size_t limit) override {
        Reader reader(*this);
        if (!reader) return std::nullopt;
        sqlite3_stmt* query = reader->statement(kAllLists, score_sql::allListsSql());
        if (!query) return std::nullopt;
        sqlite3_bind_int64(query, 1, score_sql::sqlLimit(limit));
        return collectEntries(*reader, query);
    }

    std::optional<std::size_t> count() override {
        Reader reader(*this);
        if (!reader) return std::nullopt;
        sqlite3_stmt* query = reader->statement(kCount, score_sql::countSql());
        if (!query) return std::nullopt;
        std::optional<std::size_t> rows;
        if (sqlite3_step(query) == SQLITE_ROW)
            rows = sqlite3_column_int64(query, 0);
        else
            logSqliteError(reader->db(), "cannot count the entries");
        // A single step leaves the query standing on its row. Without the reset the connection
        // would go back to the pool with its read transaction open.
        sqlite3_reset(query);
        return rows;
    }

    StoredReplay replay(std::int64_t id) override {
        Reader reader(*this);
        if (!reader) return {};
        sqlite3_stmt* query = reader->statement(kReplay, score_sql::replaySql());
        if (!query) return {};
        sqlite3_bind_int64(query, 1, id);
        StoredReplay found;
        int step = sqlite3_step(query);
        if (step == SQLITE_ROW) {
            auto bytes = static_cast<const char*>(sqlite3_column_blob(query, 0));
            found.bytes = std::string(bytes ? bytes : "", sqlite3_column_bytes(query, 0));
        }
        found.readable = step == SQLITE_ROW || step == SQLITE_DONE;
        if (!found.readable) logSqliteError(reader->db(), "cannot read a replay");
        sqlite3_reset(query);
        return found;
    }

  private:
    struct PendingAdd {
        const HighscoreEntry* entry;
        std::string_view replay;
        AddResult result = AddResult::Failed;
        bool done = false;  // guarded by queueMutex_
    };

    // One transaction for the batch: all stored or, on any failure, none.
    void commitTogether(const std::vector<PendingAdd*>& batch) {
        std::lock_guard lock(writerMutex_);
        std::vector<int> changes;
        bool ok = writer_->exec("BEGIN IMMEDIATE");
        for (std::size_t i = 0; ok && i < batch.size(); ++i) {
            changes.push_back(insert(*batch[i]->entry, batch[i]->replay));
            ok = changes.back() >= 0;
        }
        ok = ok && writer_->exec("COMMIT");
        if (!ok) writer_->rollback();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i]->result = !ok               ? AddResult::Failed
                               : changes[i] == 1 ? AddResult::Stored
                                                 : AddResult::AlreadyStored;
        }
    }

    // One insert on the writer (its mutex held): the rows it added (0 for an
    // entry stored before), or -1 on failure.
    int insert(const HighscoreEntry& entry, std::string_view replay) {
        sqlite3_stmt* statement = writer_->statement(kInsert, score_sql::insertSql());
        if (!statement) return -1;
        score_sql::EntryValues values = score_sql::entryParameters(entry);
        for (std::size_t i = 0; i < kEntryColumns; ++i) {
            bindText(statement, static_cast<int>(i + 1), values[i]);
        }
        constexpr int kReplayParameter = kEntryColumns + 1;
        if (replay.empty())
            sqlite3_bind_null(statement, kReplayParameter);
        else
            sqlite3_bind_blob(statement, kReplayParameter, replay.data(),
                              static_cast<int>(replay.size()), SQLITE_TRANSIENT);
        int step = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (step != SQLITE_DONE) {
            logSqliteError(writer_->db(), "cannot store an entry");
            return -1;
        }
        return sqlite3_changes(writer_->db());
    }

    // A read connection borrowed from the pool for one call; opened on
    // demand, so the pool grows to the number of concurrent readers.
    class Reader {
      public:
        explicit Reader(SqliteStore& store) : store_(store) {
            {
                std::lock_guard lock(store_.readersMutex_);
                if (!store_.readers_.empty()) {
                    connection_ = std::move(store_.readers_.back());
                    store_.readers_.pop_back();
                }
            }
            // Opened outside the lock because it touches the file and may wait; other readers can
            // use the pool meanwhile. If it fails, the Reader tests false and its destructor
            // returns nothing to the pool.
            if (!connection_) connection_ = Connection::open(store_.path_);
        }
        ~Reader() {
            if (!connection_) return;
            std::lock_guard lock(store_.readersMutex_);
            store_.readers_.push_back(std::move(connection_));
        }
        explicit operator bool() const { return connection_ != nullptr; }
        Connection* operator->() const { return connection_.get(); }
        Connection& operator*() const { return *connection_; }

      private:
        SqliteStore& store_;
        std::unique_ptr<Connection> connection_;
    };

    std::string path_;
    std::mutex queueMutex_;
    std::condition_variable committed_;
    std::vector<PendingAdd*> queue_;
    bool committing_ = false;
    std::mutex writerMutex_;
    std::unique_ptr<Connection> writer_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Connection>> readers_;
};

// addReplayColumn inside its transaction.
bool addReplayColumnLocked(Connection& writer) {
    sqlite3_stmt* query = nullptr;
    bool present = false;
    int prepared = sqlite3_prepare_v2(
        writer.db(),
        "SELECT COUNT(*) FROM pragma_table_info('mossbrick_scores') WHERE name = 'replay'", -1,
        &query, nullptr);
    int step = prepared == SQLITE_OK ? sqlite3_step(query) : prepared;
    if (step == SQLITE_ROW) present = sqlite3_column_int(query, 0) > 0;
    sqlite3_finalize(query);
    if (step != SQLITE_ROW) {
        logSqliteError(writer.db(), "cannot read the table's columns");
        return false;
    }
    return present || writer.exec(score_sql::addReplayColumnSql("BLOB", false));
}

// A file from before replays were kept gets the column; its entries stay
// unverified. SQLite cannot add a column only where it is missing, so the
// table is asked first, under the write lock in case another server opens
// the same file at the same time.
bool addReplayColumn(Connection& writer) {
    if (!writer.exec("BEGIN IMMEDIATE")) return false;
    bool added = addReplayColumnLocked(writer) && writer.exec("COMMIT");
    if (!added) writer.rollback();
    return added;
}

}  // namespace

std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path) {
    std::unique_ptr<Connection> writer = Connection::open(path);
    if (!writer) return nullptr;
    // WAL lets readers work while an upload commits; the mode is stored in
    // the file, so every later connection uses it too.
    sqlite3_stmt* mode = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(writer->db(), "PRAGMA journal_mode = WAL", -1, &mode, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        wal =
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    }
    sqlite3_finalize(mode);
    if (!wal) {
        logSqliteError(writer->db(), "cannot switch " + path + " to WAL mode");
        return nullptr;
    }
    if (!writer->exec(score_sql::createTableSql("INTEGER PRIMARY KEY")) ||
        !writer->exec(score_sql::createIndexSql()) || !addReplayColumn(*writer)) {
        return nullptr;
    }
    return std::make_unique<SqliteStore>(path, std::move(writer));
}

}  // namespace mossbrick
