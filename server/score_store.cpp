/*
 * Picks the storage engine from the prefix of the database name and masks passwords for logging; a
 * name with no known prefix goes to SQLite whole, as a file path.
 */
#include "server/score_store.h"

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

namespace mossbrick {

std::unique_ptr<ScoreStore> openScoreStore(const std::string& database) {
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        return openPostgresStore(database);
    }
    constexpr std::string_view kSqlitePrefix = "sqlite:";
    if (database.starts_with(kSqlitePrefix))
        return openSqliteStore(database.substr(kSqlitePrefix.size()));
    return openSqliteStore(database);
}

std::string describeDatabase(const std::string& database) {
    std::size_t scheme = database.find("://");
    if (scheme == std::string::npos) return database;
    std::size_t start = scheme + 3;
    std::size_t at = database.find('@', start);
    std::size_t slash = database.find('/', start);
    // An '@' after the first slash belongs to the path, not to a login.
    if (at == std::string::npos || (slash != std::string::npos && slash < at)) return database;
    std::size_t colon = database.find(':', start);
    if (colon == std::string::npos || colon > at) return database;
    return database.substr(0, colon + 1) + "***" + database.substr(at);
}

}  // namespace mossbrick
