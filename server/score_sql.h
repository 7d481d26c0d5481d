#pragma once
// The SQL that both storage engines share. Parameters are written $1, $2, ...
// which PostgreSQL and SQLite both bind by position, so no value ever becomes
// part of a statement's text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "highscore/highscore_entry.h"

namespace mossbrick::score_sql {

// The entry's fields as stored, in column order.
inline constexpr std::size_t kEntryColumns = 15;
using EntryValues = std::array<std::string, kEntryColumns>;

// The entry's fields as text parameters in column order.
EntryValues entryParameters(const HighscoreEntry& entry);
// An entry from one result row of the queries below (columns in order).
// Values outside int32 or texts longer than their buffers are cut, never
// overflow.
HighscoreEntry entryFromRow(const std::array<std::string_view, kEntryColumns>& row);

// The table and its indices; `idColumn` is the engine's spelling of an
// ascending 64-bit key that orders entries by arrival.
std::string createTableSql(std::string_view idColumn);
std::string createIndexSql();

// $1..$15: the entry. Stores nothing when an identical entry exists.
std::string insertSql();
// $1..$5: game_style, game_length, tile_style, pwidth, pheight; $6: limit.
std::string variantListSql();
// $1: the row limit per variant.
std::string allListsSql();
std::string countSql();

// A row limit of 0 (all rows) as the number both engines take.
std::int64_t sqlLimit(std::size_t limit);

}  // namespace mossbrick::score_sql
