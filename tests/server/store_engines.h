#pragma once
// The two storage engines as test parameters: each gives a fresh, empty
// store per test. PostgreSQL runs in a throwaway cluster started once for
// the whole test program.
#include <memory>
#include <string>

#include "server/score_store.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/postgres_cluster.h"

namespace mossbrick::testing {

enum class Engine { Sqlite, Postgres };

std::string engineName(Engine engine);

// The cluster shared by every PostgreSQL test of this program (started on
// first use, stopped at exit).
const PostgresCluster& sharedCluster();

// A fresh, empty store's database name for `engine`: a new SQLite file in a
// temporary folder (removed with the object) or an emptied PostgreSQL table.
// `name` is empty when PostgreSQL is unavailable (see sharedCluster().why()).
class FreshDatabase {
  public:
    explicit FreshDatabase(Engine engine);
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    const std::string& name() const { return name_; }
    // A folder for files the test writes beside the database.
    const std::filesystem::path& folder() const { return folder_.path(); }

  private:
    ScratchFolder folder_;
    std::string name_;
};

}  // namespace mossbrick::testing
