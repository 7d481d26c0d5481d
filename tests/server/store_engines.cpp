/*
 * Turns an engine choice into a database name a test can open: a file path for SQLite, a
 * connection string for PostgreSQL.
 */
#include "tests/server/store_engines.h"

namespace mossbrick::testing {

std::string engineName(Engine engine) {
    return engine == Engine::Sqlite ? "Sqlite" : "Postgres";
}

const PostgresCluster& sharedCluster() {
    static PostgresCluster cluster;
    return cluster;
}

FreshDatabase::FreshDatabase(Engine engine) {
    if (engine == Engine::Sqlite) {
        name_ = "sqlite:" + (folder_.path() / "scores.db").string();
        return;
    }
    const PostgresCluster& cluster = sharedCluster();
    // The cluster outlives each test, so without this drop an earlier test's scores would still be
    // there.
    if (cluster.ok() && cluster.execute("DROP TABLE IF EXISTS mossbrick_scores")) {
        name_ = cluster.connectionString();
    }
}

}  // namespace mossbrick::testing
