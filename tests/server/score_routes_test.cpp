// What the answers ask of the store, with a store that only records it.
#include "server/score_routes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "server/upload_check.h"
#include "tests/server/store_engines.h"

namespace mossbrick::testing {
namespace {

// Remembers the limits the lists were read with.
class RecordingStore final : public ScoreStore {
  public:
    AddResult add(const HighscoreEntry&, std::string_view) override { return AddResult::Stored; }
    std::optional<std::size_t> addAll(const std::vector<HighscoreEntry>&) override { return 0; }
    std::optional<std::vector<StoredEntry>> variantList(const VariantKey&, std::size_t limit,
                                                        bool) override {
        // The limit is recorded before the broken check, so a read that then fails is still
        // counted.
        limits.push_back(limit);
        if (listsBroken) return std::nullopt;
        return std::vector<StoredEntry>{};
    }
    std::optional<std::vector<StoredEntry>> allLists(std::size_t limit) override {
        limits.push_back(limit);
        return std::vector<StoredEntry>{};
    }
    StoredReplay replay(std::int64_t) override { return {true, std::nullopt}; }
    std::optional<std::size_t> count() override { return 0; }

    // One element per read, in call order. The tests clear it between requests so that each check
    // sees the reads of one request only.
    std::vector<std::size_t> limits;
    bool listsBroken = false;  // the table damaged, its count still answering
};

TEST(ScoreRoutes, ListsAreReadAVariantAtATimeWithALimitAndRepeatsAreCached) {
    RecordingStore store;
    ScoreRoutes routes(store, 0);
    // Sends one request with the given query parameters. A name that is not in the list gives
    // nullopt, so the routes see it as absent and not as empty.
    auto ask = [&](std::vector<std::pair<std::string, std::string>> parameters) {
        QueryLookup lookup = [&](std::string_view name) -> std::optional<std::string> {
            for (const auto& [key, value] : parameters) {
                if (key == name) return value;
            }
            return std::nullopt;
        };
        EXPECT_EQ(routes.lists(lookup, true).status, 200);
    };
    const std::size_t variants = everyVariant().size();
    ask({});
    EXPECT_EQ(store.limits, std::vector<std::size_t>(variants, 50)) << "each list, 50 rows";
    // This empties only the record. Whatever the routes have cached stays, which the later
    // requests depend on.
    store.limits.clear();
    ask({{"rows", "all"}});
    // The lists were just read with 50 rows, yet each is expected to be read again, because 50
    // cached rows cannot answer a request for up to 1000.
    EXPECT_EQ(store.limits, std::vector<std::size_t>(variants, 1000));
    store.limits.clear();
    ask({{"rows", "all"},
         {"game_style", "1"},
         {"game_length", "1"},
         {"tile_style", "1"},
         {"pwidth", "1"},
         {"pheight", "1"}});
    // Braces make a vector holding the single value 1000, unlike the parentheses above, which make
    // one element per variant. Naming all five key fields must therefore cost exactly one read.
    EXPECT_EQ(store.limits, std::vector<std::size_t>{1000});
    store.limits.clear();
    // The same list as rows=all: served from the cache, not read again.
    ask({{"rows", "1000"}});
    EXPECT_TRUE(store.limits.empty());
}

TEST(ScoreRoutes, TheHealthCheckReadsTheListsNotJustTheCount) {
    RecordingStore store;
    ScoreRoutes routes(store, 0);
    EXPECT_EQ(routes.health().body, "ok: 0 entries\n");
    // The same routes object is asked again, so an earlier good answer must not hide the failure.
    // The count still returns 0 here, and a check that looked only at it would say ok.
    store.listsBroken = true;
    Reply broken = routes.health();
    EXPECT_EQ(broken.status, 503);
    EXPECT_EQ(broken.body, "error: the highscores cannot be read right now\n");
}

// A real file whose table pages are overwritten while its index is whole:
// the count still answers from the index, the lists cannot be read.
TEST(ScoreRoutes, TheHealthCheckIsNotOkForASqliteFileWithDamagedTablePages) {
    FreshDatabase database(Engine::Sqlite);
    std::filesystem::path file = database.folder() / "scores.db";
    {
        // The inner scope closes the store before the file is edited by hand, so the bytes read
        // below are the complete database.
        std::unique_ptr<ScoreStore> store = openScoreStore(database.name());
        ASSERT_TRUE(store);
        std::vector<HighscoreEntry> entries;
        for (int i = 0; i < 2000; ++i)
            entries.push_back(makeEntry("damaged" + std::to_string(i), i));
        ASSERT_EQ(store->addAll(entries), entries.size());
        ScoreRoutes routes(*store, 0);
        ASSERT_EQ(routes.health().body, "ok: 2000 entries\n");
    }
    // The && keeps file_size from being asked about a log file that does not exist, which would
    // throw.
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal") &&
                 std::filesystem::file_size(file.string() + "-wal") > 0)
        << "the entries are in the file itself once the store is closed";

    // Opening for both reading and writing keeps the existing content, where writing alone would
    // empty the file.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(bytes)), std::istreambuf_iterator<char>());
    // SQLite keeps its page size in the header at offset 16, high byte first: bytes 0x10 and 0x00
    // give 4096. The casts stop a byte above 0x7f from turning negative. 65536 does not fit in two
    // bytes and is written as 1.
    std::size_t pageSize =
        (static_cast<unsigned char>(content[16]) << 8) | static_cast<unsigned char>(content[17]);
    if (pageSize == 1) pageSize = 65536;
    std::size_t damaged = 0;
    // Only the table's rows hold the names; the index pages are left whole.
    for (std::size_t page = pageSize; page + pageSize <= content.size(); page += pageSize) {
        if (std::string_view(content).substr(page, pageSize).find("damaged") != std::string::npos) {
            bytes.seekp(static_cast<std::streamoff>(page));
            bytes.write(std::string(pageSize, '\x5a').data(),
                        static_cast<std::streamsize>(pageSize));
            ++damaged;
        }
    }
    bytes.close();
    // Without a damaged page the checks below would say nothing about damage.
    ASSERT_GT(damaged, 0u);

    std::unique_ptr<ScoreStore> store = openScoreStore(database.name());
    ASSERT_TRUE(store);
    // Fresh routes start with nothing cached from the healthy file, so the answer has to come from
    // the damaged one.
    ScoreRoutes routes(*store, 0);
    Reply health = routes.health();
    EXPECT_EQ(health.status, 503) << health.body << " after " << damaged << " pages damaged";
    EXPECT_NE(health.body.substr(0, 3), "ok:");
}

}  // namespace
}  // namespace mossbrick::testing
