#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <mutex>
#include <vector>

#include "server/score_sql.h"
#include "server/server_log.h"

namespace mossbrick {
namespace {

using score_sql::kEntryColumns;
using score_sql::kListColumns;

// Closes the session, which also ends a transaction still open on it. A Connection that is not
// given back to the pool goes this way.
struct ConnectionDeleter {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq messages end in a newline and can span several lines; the log gets the first, so "a\nb"
// gives "a". Null gives an empty text.
std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

Connection connect(const std::string& conninfo) {
    // PQconnectdb returns an object even when connecting failed, so the status decides; null means
    // that it could not allocate one.
    Connection connection(PQconnectdb(conninfo.c_str()));
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        // libpq's message names host and user, never the password.
        serverError("postgresql: cannot connect: " +
                    firstLine(connection ? PQerrorMessage(connection.get()) : "out of memory"));
        return nullptr;
    }
    PQsetClientEncoding(connection.get(), "UTF8");
    // "relation already exists, skipping" and the like are not worth a line.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

bool execute(PGconn* connection, const std::string& sql) {
    Result result(PQexec(connection, sql.c_str()));
    // BEGIN, COMMIT and CREATE report COMMAND_OK; the SELECT that takes the advisory lock returns
    // a row and reports TUPLES_OK.
    if (PQresultStatus(result.get()) == PGRES_COMMAND_OK ||
        PQresultStatus(result.get()) == PGRES_TUPLES_OK)
        return true;
    serverError("postgresql: " + firstLine(PQerrorMessage(connection)));
    return false;
}

// An entry's values as libpq takes them, the fields as text and the replay
// as bytes (NULL when there is none); the texts live as long as this.
struct InsertParameters {
    static constexpr std::size_t kCount = kEntryColumns + 1;

    InsertParameters(const HighscoreEntry& entry, std::string_view replay)
        : values(score_sql::entryParameters(entry)) {
        for (std::size_t i = 0; i < kEntryColumns; ++i) pointers[i] = values[i].c_str();
        pointers[kEntryColumns] = replay.empty() ? nullptr : replay.data();
        lengths[kEntryColumns] = static_cast<int>(replay.size());
        formats[kEntryColumns] = 1;
    }
    score_sql::EntryValues values;
    std::array<const char*, kCount> pointers{};
    std::array<int, kCount> lengths{};
    std::array<int, kCount> formats{};
};

bool addedOne(const Result& result) {
    // For an INSERT libpq gives the number of rows as text: "1" for a new row, "0" when the
    // statement inserted none, which add reports as AlreadyStored.
    return std::string_view(PQcmdTuples(result.get())) == "1";
}

class PostgresStore final : public ScoreStore {
  public:
    PostgresStore(std::string conninfo, Connection first) : conninfo_(std::move(conninfo)) {
        idle_.push_back(std::move(first));
    }

    AddResult add(const HighscoreEntry& entry, std::string_view verifiedReplay) override {
        InsertParameters parameters(entry, verifiedReplay);
        Result result =
            run(score_sql::insertSql(), InsertParameters::kCount, parameters.pointers.data(),
                PGRES_COMMAND_OK, parameters.lengths.data(), parameters.formats.data());
        if (!result) return AddResult::Failed;
        return addedOne(result) ? AddResult::Stored : AddResult::AlreadyStored;
    }

    std::optional<std::size_t> addAll(const std::vector<HighscoreEntry>& entries) override {
        Connection connection = borrow();
        if (!connection) return std::nullopt;
        const std::string sql = score_sql::insertSql();
        std::size_t added = 0;
        bool ok = execute(connection.get(), "BEGIN");
        for (std::size_t i = 0; ok && i < entries.size(); ++i) {
            InsertParameters parameters(entries[i], {});
            Result result(PQexecParams(connection.get(), sql.c_str(), InsertParameters::kCount,
                                       nullptr, parameters.pointers.data(),
                                       parameters.lengths.data(), parameters.formats.data(), 0));
            ok = PQresultStatus(result.get()) == PGRES_COMMAND_OK;
            if (!ok) serverError("postgresql: " + firstLine(PQerrorMessage(connection.get())));
            added += ok && addedOne(result);
        }
        ok = ok && execute(connection.get(), "COMMIT");
        if (!ok) execute(connection.get(), "ROLLBACK");
        if (PQstatus(connection.get()) == CONNECTION_OK) giveBack(std::move(connection));
        if (!ok) return std::nullopt;
        return added;
    }

    std::optional<std::vector<StoredEntry>> variantList(const VariantKey& key, std::size_t limit,
                                                        bool verifiedOnly) override {
        std::array<std::string, 7> values = {std::to_string(key.game_style),
                                             std::to_string(key.game_length),
                                             std::to_string(key.tile_style),
                                             std::to_string(key.pwidth),
                                             std::to_string(key.pheight),
                                             verifiedOnly ? "1" : "0",
                                             std::to_string(score_sql::sqlLimit(limit))};
        std::array<const char*, 7> parameters;
        for (std::size_t i = 0; i < values.size(); ++i) parameters[i] = values[i].c_str();
        return entries(run(score_sql::variantListSql(), parameters.size(), parameters.data(),
                           PGRES_TUPLES_OK));
    }

    std::optional<std::vector<StoredEntry>> allLists(std::size_t limit) override {
        std::string value = std::to_string(score_sql::sqlLimit(limit));
        const char* parameters[] = {value.c_str()};
        return entries(run(score_sql::allListsSql(), 1, parameters, PGRES_TUPLES_OK));
    }

    std::optional<std::size_t> count() override {
        Result result = run(score_sql::countSql(), 0, nullptr, PGRES_TUPLES_OK);
        if (!result || PQntuples(result.get()) != 1) return std::nullopt;
        return std::stoull(PQgetvalue(result.get(), 0, 0));
    }

    StoredReplay replay(std::int64_t id) override {
        std::string value = std::to_string(id);
        const char* parameters[] = {value.c_str()};
        // The bytes come back as they are, not as bytea's text form.
        Result result =
            run(score_sql::replaySql(), 1, parameters, PGRES_TUPLES_OK, nullptr, nullptr, 1);
        if (!result) return {};
        StoredReplay found{true, std::nullopt};
        if (PQntuples(result.get()) == 1)
            found.bytes =
                std::string(PQgetvalue(result.get(), 0, 0), PQgetlength(result.get(), 0, 0));
        return found;
    }

  private:
    static std::optional<std::vector<StoredEntry>> entries(const Result& result) {
        if (!result) return std::nullopt;
        std::vector<StoredEntry> list;
        int rows = PQntuples(result.get());
        list.reserve(rows);
        std::array<std::string_view, kListColumns> row;
        for (int r = 0; r < rows; ++r) {
            for (std::size_t c = 0; c < kListColumns; ++c) {
                int column = static_cast<int>(c);
                row[c] = std::string_view(PQgetvalue(result.get(), r, column),
                                          PQgetlength(result.get(), r, column));
            }
            list.push_back(score_sql::entryFromRow(row));
        }
        return list;
    }

    // Runs one parameterised statement on a pooled connection. A connection
    // the database dropped (a restart, a fail-over) is thrown away with every
    // idle one, which the same event has most likely cut too, and the
    // statement is tried once more on a fresh connection.
    Result run(const std::string& sql, std::size_t count, const char* const* parameters,
               ExecStatusType expected, const int* lengths = nullptr, const int* formats = nullptr,
               int resultFormat = 0) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            Connection connection = attempt == 0 ? borrow() : connect(conninfo_);
            if (!connection) return nullptr;
            Result result(PQexecParams(connection.get(), sql.c_str(), static_cast<int>(count),
                                       nullptr, parameters, lengths, formats, resultFormat));
            if (result && PQresultStatus(result.get()) == expected) {
                giveBack(std::move(connection));
                return result;
            }
            bool lost = PQstatus(connection.get()) != CONNECTION_OK;
            if (!lost || attempt == 1) {
                serverError("postgresql: " + firstLine(PQerrorMessage(connection.get())));
                if (!lost) giveBack(std::move(connection));
                return nullptr;
            }
            dropIdle();
        }
        return nullptr;
    }

    void dropIdle() {
        std::vector<Connection> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(idle_);
    }

    Connection borrow() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                Connection connection = std::move(idle_.back());
                idle_.pop_back();
                return connection;
            }
        }
        // Connects after the lock is released, so a slow connect does not hold up other callers.
        // The pool sets no upper limit on connections.
        return connect(conninfo_);
    }

    void giveBack(Connection connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    std::string conninfo_;
    std::mutex mutex_;
    std::vector<Connection> idle_;
};

}  // namespace

std::unique_ptr<ScoreStore> openPostgresStore(const std::string& conninfo) {
    Connection connection = connect(conninfo);
    if (!connection) return nullptr;
    // Several servers may start at once against an empty database; the
    // transaction-scoped lock lets one of them create the schema at a time.
    bool ready =
        execute(connection.get(), "BEGIN") &&
        execute(connection.get(), "SELECT pg_advisory_xact_lock(7147236417)") &&
        execute(connection.get(),
                score_sql::createTableSql("BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY")) &&
        execute(connection.get(), score_sql::createIndexSql()) &&
        execute(connection.get(), score_sql::addReplayColumnSql("BYTEA", true)) &&
        execute(connection.get(), "COMMIT");
    if (!ready) return nullptr;
    return std::make_unique<PostgresStore>(conninfo, std::move(connection));
}

}  // namespace mossbrick
