#pragma once
// SQLite engine of the score store: one database file in WAL mode with
// synchronous commits, so an entry is on disk when add() returns. Writes go
// through one connection in turn; reads use connections of their own and
// run beside them.
#include <memory>
#include <string>

#include "server/score_store.h"

namespace mossbrick {

// Opens or creates the file at `path`; null (reason logged) on failure.
std::unique_ptr<ScoreStore> openSqliteStore(const std::string& path);

}  // namespace mossbrick
