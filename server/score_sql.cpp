#include "server/score_sql.h"

#include <charconv>
#include <limits>

#include "common/text_buffer.h"
#include "highscore/upload_form.h"

namespace mossbrick::score_sql {
namespace {

constexpr std::string_view kTable = "mossbrick_scores";
// The position here is also the parameter number in insertSql, less one, and the row index in
// entryFromRow, so a change of order must be made there too.
constexpr std::array<std::string_view, kEntryColumns> kColumnNames = {
    "name",   "email",   "link", "avatar", "score", "game_style", "game_length", "tile_style",
    "pwidth", "pheight", "year", "month",  "day",   "hour",       "minute"};
// Decides the order of variants in the complete list. tile_style comes before game_length here,
// unlike in the parameters of variantListSql.
constexpr std::string_view kVariantColumns = "game_style, tile_style, game_length, pwidth, pheight";
// Best first; among equal scores the later arrival first, as the game lists
// a freshly added entry above an older one with the same score.
constexpr std::string_view kRankOrder = "score DESC, id DESC";

std::int32_t toInt32(std::string_view text) {
    // Stays 0 when the text does not start with a number. Values beyond 32 bits are clamped
    // instead of wrapped: 3000000000 becomes 2147483647.
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

// "name, email, ..." in column order.
const std::string kColumns = [] {
    // Runs during static initialization, so the statement builders must not be called from another
    // file's static initializers, where this text may still be empty.
    std::string list;
    for (std::string_view name : kColumnNames)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}();
// What the lists read: the entry, its id and whether it is verified (the
// one engine spells a boolean 1, the other t, so it is made a number).
const std::string kListed = kColumns + ", id, CASE WHEN replay IS NULL THEN 0 ELSE 1 END";

}  // namespace

EntryValues entryParameters(const HighscoreEntry& entry) {
    // The columns carry the form's field names, so the values are the ones
    // the game would send for the entry.
    std::vector<UploadField> fields = uploadFormFields(entry);
    EntryValues values;
    for (std::size_t column = 0; column < kEntryColumns; ++column) {
        // Matched by name, so the order of the form's fields does not matter. Column names are
        // unique, so no value is moved from twice.
        for (UploadField& field : fields) {
            if (field.name == kColumnNames[column]) values[column] = std::move(field.value);
        }
    }
    return values;
}

StoredEntry entryFromRow(const std::array<std::string_view, kListColumns>& row) {
    StoredEntry e{};
    writeText(e.name, row[0]);
    writeText(e.email, row[1]);
    writeText(e.link, row[2]);
    writeText(e.avatar, row[3]);
    e.score = toInt32(row[4]);
    e.game_style = toInt32(row[5]);
    e.game_length = toInt32(row[6]);
    e.tile_style = toInt32(row[7]);
    e.pwidth = toInt32(row[8]);
    e.pheight = toInt32(row[9]);
    e.year = toInt32(row[10]);
    e.month = toInt32(row[11]);
    e.day = toInt32(row[12]);
    e.hour = toInt32(row[13]);
    e.minute = toInt32(row[14]);
    std::from_chars(row[15].data(), row[15].data() + row[15].size(), e.id);
    e.verified = row[16] == "1";
    return e;
}

// The caller supplies the id column's type and constraints. Its values must grow with each insert,
// because the rank order takes a higher id as a later arrival.
std::string createTableSql(std::string_view idColumn) {
    // The unique key over every field makes a retried upload of the same
    // entry a no-op instead of a second row.
    return join({"CREATE TABLE IF NOT EXISTS ", kTable, " (id ", idColumn,
                 ", name TEXT NOT NULL, email TEXT NOT NULL, link TEXT NOT NULL,"
                 " avatar TEXT NOT NULL, score INTEGER NOT NULL, game_style INTEGER NOT NULL,"
                 " game_length INTEGER NOT NULL, tile_style INTEGER NOT NULL,"
                 " pwidth INTEGER NOT NULL, pheight INTEGER NOT NULL, year INTEGER NOT NULL,"
                 " month INTEGER NOT NULL, day INTEGER NOT NULL, hour INTEGER NOT NULL,"
                 " minute INTEGER NOT NULL, UNIQUE (",
                 kColumns, "))"});
}

// With the variant columns first and the rank order after them, one variant's rows lie together
// already sorted, and a limited query can stop early.
std::string createIndexSql() {
    return join({"CREATE INDEX IF NOT EXISTS mossbrick_scores_by_variant ON ", kTable, " (",
                 kVariantColumns, ", ", kRankOrder, ")"});
}

std::string addReplayColumnSql(std::string_view blobType, bool ifMissing) {
    return join({"ALTER TABLE ", kTable, " ADD COLUMN ", ifMissing ? "IF NOT EXISTS " : "",
                 "replay ", blobType});
}

std::string insertSql() {
    return join({"INSERT INTO ", kTable, " (", kColumns,
                 ", replay) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14,"
                 " $15, $16) ON CONFLICT (",
                 kColumns, ") DO UPDATE SET replay = excluded.replay WHERE ", kTable,
                 ".replay IS NULL AND excluded.replay IS NOT NULL"});
}

std::string variantListSql() {
    return join({"SELECT ", kListed, " FROM ", kTable,
                 " WHERE game_style = $1 AND game_length = $2 AND tile_style = $3"
                 " AND pwidth = $4 AND pheight = $5 AND ($6 = 0 OR replay IS NOT NULL) ORDER BY ",
                 kRankOrder, " LIMIT $7"});
}

std::string allListsSql() {
    return join({"SELECT ", kListed, " FROM (SELECT *, ROW_NUMBER() OVER (PARTITION BY ",
                 kVariantColumns, " ORDER BY ", kRankOrder, ") AS place FROM ", kTable,
                 ") AS ranked WHERE place <= $1 ORDER BY ", kVariantColumns, ", ", kRankOrder});
}

std::string countSql() {
    return join({"SELECT COUNT(*) FROM ", kTable});
}

std::string replaySql() {
    return join({"SELECT replay FROM ", kTable, " WHERE id = $1 AND replay IS NOT NULL"});
}

// Zero means no limit to the callers but no rows to SQL, so it becomes the largest 64-bit value
// and the same statements serve both cases.
std::int64_t sqlLimit(std::size_t limit) {
    return limit == 0 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(limit);
}

}  // namespace mossbrick::score_sql
