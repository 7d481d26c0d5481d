#pragma once
// The SQL that both storage engines share. Parameters are written $1, $2, ...
// which PostgreSQL and SQLite both bind by position, so no value ever becomes
// part of a statement's text. SQLite numbers them in the order they first
// appear, so each statement names them in ascending order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/score_store.h"

namespace mossbrick::score_sql {

// The entry's fields as stored, in column order.
inline constexpr std::size_t kEntryColumns = 15;
using EntryValues = std::array<std::string, kEntryColumns>;

// The entry's fields as text parameters in column order.
EntryValues entryParameters(const HighscoreEntry& entry);
// An entry from one result row of the list queries below: the entry's
// columns in order, then its id and 1 when it is verified. Values outside
// int32 or texts longer than their buffers are cut, never overflow.
inline constexpr std::size_t kListColumns = kEntryColumns + 2;
StoredEntry entryFromRow(const std::array<std::string_view, kListColumns>& row);

// The table and its indices; `idColumn` is the engine's spelling of an
// ascending 64-bit key that orders entries by arrival.
std::string createTableSql(std::string_view idColumn);
std::string createIndexSql();
// The replay column, added to a table made before replays were kept (whose
// entries stay unverified); `ifMissing` for an engine that can skip the
// column where it exists.
std::string addReplayColumnSql(std::string_view blobType, bool ifMissing);

// $1..$15: the entry, $16: its verified replay (NULL for none). Stores
// nothing when an identical entry exists, except the replay that verifies
// an entry stored before without one (the same game uploaded again by a
// game that sends replays); that counts as one row changed.
std::string insertSql();
// $1..$5: game_style, game_length, tile_style, pwidth, pheight; $6: 1 for
// verified entries only, else 0; $7: limit.
std::string variantListSql();
// $1: the row limit per variant.
std::string allListsSql();
std::string countSql();
// $1: the entry's id; a row only when the entry has a replay.
std::string replaySql();

// A row limit of 0 (all rows) as the number both engines take.
std::int64_t sqlLimit(std::size_t limit);

}  // namespace mossbrick::score_sql
