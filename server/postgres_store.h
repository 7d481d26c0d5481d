#pragma once
// PostgreSQL engine of the score store, for several server processes behind
// one proxy sharing one database. Each insert is its own committed
// transaction (with the server's default synchronous_commit, durable on
// return). Connections are pooled, one per concurrent caller.
#include <memory>
#include <string>

#include "server/score_store.h"

namespace mossbrick {

// Connects with a libpq connection string ("postgresql://user@host/db");
// null (reason logged, password never) on failure.
std::unique_ptr<ScoreStore> openPostgresStore(const std::string& conninfo);

}  // namespace mossbrick
