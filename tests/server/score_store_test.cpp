// Both storage engines pass the same tests: SQLite in a temporary file,
// PostgreSQL in a throwaway cluster started for this program.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <thread>

#include "common/text_buffer.h"
#include "server/score_store.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/entries.h"
#include "tests/server/store_engines.h"

namespace mossbrick::testing {
namespace {

// Every TEST_P below runs once per engine, each time with a new database and a store opened on it.
class ScoreStoreTest : public ::testing::TestWithParam<Engine> {
  protected:
    // An empty database name means that no PostgreSQL could be had. If it is missing the test is
    // skipped, but if it is there and did not start the test fails. Both macros return from SetUp,
    // and the test body is then not run, so no test meets a null store_.
    void SetUp() override {
        database_ = std::make_unique<FreshDatabase>(GetParam());
        if (database_->name().empty()) {
            const PostgresCluster& cluster = sharedCluster();
            if (cluster.missing()) GTEST_SKIP() << "skipped: " << cluster.why();
            FAIL() << "PostgreSQL cluster did not start: " << cluster.why();
        }
        store_ = openScoreStore(database_->name());
        ASSERT_NE(store_, nullptr);
    }

    // A failed read becomes a failed expectation and an empty list, so callers can compare the
    // result in place. The default limit of 0 is expected to mean no limit.
    std::vector<StoredEntry> list(VariantKey key, std::size_t limit = 0,
                                  bool verifiedOnly = false) {
        auto entries = store_->variantList(key, limit, verifiedOnly);
        EXPECT_TRUE(entries.has_value());
        return entries.value_or(std::vector<StoredEntry>{});
    }

    // Runs statements on the database behind the store, as another program
    // (or an older server) would.
    bool runSql(const std::string& sql) {
        if (GetParam() == Engine::Postgres) return sharedCluster().execute(sql);
        sqlite3* db = nullptr;
        // What follows the "sqlite:" prefix is the plain path that sqlite3_open takes.
        std::string path = database_->name().substr(std::string_view("sqlite:").size());
        bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // Closed after a failure too, because sqlite3_open can hand back a handle even when it
        // fails. Closing a null handle does nothing.
        sqlite3_close(db);
        return ok;
    }

    // Members are destroyed in reverse order, so store_ goes before the database it has open. Keep
    // this order.
    std::unique_ptr<FreshDatabase> database_;
    std::unique_ptr<ScoreStore> store_;
};

TEST_P(ScoreStoreTest, AnEntryWithItsReplayIsVerifiedAndServesTheReplayByteForByte) {
    std::string replay;
    // The bytes include zeros and values above 127, so a replay stored as text would come back cut
    // or changed. The shift varies the pattern from one block to the next: byte 0 is 0, while byte
    // 256 is 2.
    for (int i = 0; i < 40000; ++i) replay += static_cast<char>((i * 131) ^ (i >> 7));
    VariantKey key{3, 3, 2, 3, 3};
    ASSERT_EQ(store_->add(makeEntry("replayed", 500, key), replay), AddResult::Stored);
    // The entry without a replay has the higher score and must come first, so being verified does
    // not affect the order.
    ASSERT_EQ(store_->add(makeEntry("posted", 900, key)), AddResult::Stored);

    std::vector<StoredEntry> all = list(key);
    ASSERT_EQ(names(all), (std::vector<std::string>{"posted", "replayed"}));
    EXPECT_FALSE(all[0].verified);
    EXPECT_TRUE(all[1].verified);
    EXPECT_NE(all[0].id, all[1].id);
    EXPECT_EQ(names(list(key, 0, true)), (std::vector<std::string>{"replayed"}));
    EXPECT_TRUE(list({1, 1, 1, 1, 1}, 0, true).empty());

    StoredReplay kept = store_->replay(all[1].id);
    EXPECT_TRUE(kept.readable);
    ASSERT_TRUE(kept.bytes);
    EXPECT_EQ(kept.bytes->size(), replay.size());
    // Compared inside EXPECT_TRUE, so a mismatch does not print 40000 bytes of binary data.
    EXPECT_TRUE(*kept.bytes == replay);
    // Two ids without a replay: an entry that was posted without one, and an id that no entry has.
    // Both must be readable with no bytes, which keeps "there is none" apart from a read that
    // failed.
    for (std::int64_t none : {all[0].id, all[0].id + all[1].id + 1}) {
        StoredReplay missing = store_->replay(none);
        EXPECT_TRUE(missing.readable);
        EXPECT_FALSE(missing.bytes) << "id " << none;
    }
}

TEST_P(ScoreStoreTest, AnEntryStoredUnverifiedIsVerifiedByItsReplayLaterButNeverUnverified) {
    HighscoreEntry entry = makeEntry("again", 300);
    ASSERT_EQ(store_->add(entry), AddResult::Stored);
    // The entry is already there, but gaining its replay counts as Stored. From then on neither
    // another replay nor a plain retry changes it.
    EXPECT_EQ(store_->add(entry, "first replay"), AddResult::Stored);
    EXPECT_EQ(store_->add(entry, "second replay"), AddResult::AlreadyStored);
    EXPECT_EQ(store_->add(entry), AddResult::AlreadyStored);
    std::vector<StoredEntry> stored = list({1, 1, 1, 1, 1});
    // One row: the replay was attached to the existing entry and did not add a second one.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].verified);
    EXPECT_EQ(store_->replay(stored[0].id).bytes, "first replay");
}

TEST_P(ScoreStoreTest, ADatabaseFromBeforeReplaysOpensWithItsEntriesUnverified) {
    // The store is closed before its table is replaced, and the loop below opens it on the old
    // layout.
    store_.reset();
    // The table as the server made it before it kept replays, with one entry.
    ASSERT_TRUE(runSql("DROP TABLE mossbrick_scores"));
    // The engines spell a self-numbering key differently. The insert below names no id, so the
    // database has to supply it.
    std::string id = GetParam() == Engine::Sqlite
                         ? "INTEGER PRIMARY KEY"
                         : "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
    ASSERT_TRUE(runSql(
        "CREATE TABLE mossbrick_scores (id " + id +
        ", name TEXT NOT NULL, email TEXT NOT NULL, link TEXT NOT NULL, avatar TEXT NOT NULL,"
        " score INTEGER NOT NULL, game_style INTEGER NOT NULL, game_length INTEGER NOT NULL,"
        " tile_style INTEGER NOT NULL, pwidth INTEGER NOT NULL, pheight INTEGER NOT NULL,"
        " year INTEGER NOT NULL, month INTEGER NOT NULL, day INTEGER NOT NULL,"
        " hour INTEGER NOT NULL, minute INTEGER NOT NULL, UNIQUE (name, email, link, avatar,"
        " score, game_style, game_length, tile_style, pwidth, pheight, year, month, day, hour,"
        " minute))"));
    ASSERT_TRUE(
        runSql("INSERT INTO mossbrick_scores (name, email, link, avatar, score, game_style,"
               " game_length, tile_style, pwidth, pheight, year, month, day, hour, minute)"
               " VALUES ('old', '', '', '', 70, 1, 1, 1, 1, 1, 2026, 12, 31, 23, 59)"));

    // Opened twice: the second open finds the column already there.
    for (int open = 0; open < 2; ++open) {
        // The right side runs before the old store is released, so on the second pass the first
        // store is still open while the new one starts.
        store_ = openScoreStore(database_->name());
        ASSERT_NE(store_, nullptr) << "open " << open;
    }
    std::vector<StoredEntry> before = list({1, 1, 1, 1, 1});
    ASSERT_EQ(names(before), (std::vector<std::string>{"old"}));
    EXPECT_FALSE(before[0].verified);
    EXPECT_EQ(before[0].score, 70);
    EXPECT_FALSE(store_->replay(before[0].id).bytes);

    // The upgraded table must also take new replays, and the old row must stay out of the verified
    // list.
    ASSERT_EQ(store_->add(makeEntry("new", 80), "replay bytes"), AddResult::Stored);
    EXPECT_EQ(names(list({1, 1, 1, 1, 1}, 0, true)), (std::vector<std::string>{"new"}));
    EXPECT_EQ(store_->count(), 2u);
}

TEST_P(ScoreStoreTest, EveryFieldComesBackAsStored) {
    // The lowest and highest 32-bit scores share one variant, so the list also has to sort the two
    // extremes without overflow.
    HighscoreEntry full = makeEntry("", std::numeric_limits<std::int32_t>::min(), {3, 3, 2, 3, 3});
    // In UTF-8 the first word takes 11 bytes, the space 1, the two characters 6 and the next space
    // 1, which makes 19, so the cut splits no character.
    writeText(full.name, "Ünïcødé 名前 19 bytes");  // cut to 19 bytes by the buffer
    writeText(full.email, std::string(149, 'e'));
    // Quotes and SQL in a field must come back as plain text. The count at the end also shows that
    // the table is still there.
    writeText(full.link, "'; DROP TABLE mossbrick_scores; --");
    writeText(full.avatar, "");
    full.year = 9999;
    full.month = 12;
    full.day = 31;
    full.hour = 23;
    full.minute = 59;
    HighscoreEntry high =
        makeEntry("top", std::numeric_limits<std::int32_t>::max(), {3, 3, 2, 3, 3});

    EXPECT_EQ(store_->add(full), AddResult::Stored);
    EXPECT_EQ(store_->add(high), AddResult::Stored);

    // The expected text is made from the entries after the buffers have cut them, so the shortened
    // name is what must come back.
    EXPECT_EQ(describe(list({3, 3, 2, 3, 3})),
              (std::vector<std::string>{describe(high), describe(full)}));
    EXPECT_EQ(store_->count(), 2u);
}

TEST_P(ScoreStoreTest, RetryIsStoredOnceButAnyDifferentFieldIsANewEntry) {
    // All four text fields are filled, so that emptying the link further down is a real change.
    // The changed name differs only in the case of one letter, so names must be compared with
    // case.
    HighscoreEntry base = makeEntry("anna", 1200);
    writeText(base.email, "anna@example.org");
    writeText(base.link, "http://example.org/anna");
    writeText(base.avatar, "http://example.org/anna.png");
    ASSERT_EQ(store_->add(base), AddResult::Stored);
    EXPECT_EQ(store_->add(base), AddResult::AlreadyStored);
    EXPECT_EQ(store_->count(), 1u);

    // Each of these differs from `base` in one field only.
    std::vector<void (*)(HighscoreEntry&)> changes = {
        [](HighscoreEntry& e) { writeText(e.name, "annA"); },
        [](HighscoreEntry& e) { writeText(e.email, "other@example.org"); },
        [](HighscoreEntry& e) { writeText(e.link, ""); },
        [](HighscoreEntry& e) { writeText(e.avatar, "x"); },
        [](HighscoreEntry& e) { e.score = 1201; },
        [](HighscoreEntry& e) { e.game_style = 0; },
        [](HighscoreEntry& e) { e.game_length = 2; },
        [](HighscoreEntry& e) { e.tile_style = 0; },
        [](HighscoreEntry& e) { e.pwidth = 3; },
        [](HighscoreEntry& e) { e.pheight = 0; },
        [](HighscoreEntry& e) { e.year = 2005; },
        [](HighscoreEntry& e) { e.month = 8; },
        [](HighscoreEntry& e) { e.day = 4; },
        [](HighscoreEntry& e) { e.hour = 10; },
        [](HighscoreEntry& e) { e.minute = 6; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Each change starts from a new copy of base, so changes do not pile up. The 15 changed
        // entries differ from base and from one another, giving 16 with base.
        HighscoreEntry changed = base;
        changes[i](changed);
        EXPECT_EQ(store_->add(changed), AddResult::Stored) << "change " << i;
    }
    EXPECT_EQ(store_->count(), 1 + changes.size());
}

TEST_P(ScoreStoreTest, VariantListFiltersSortsAndLimits) {
    VariantKey key{0, 2, 1, 0, 2};
    // Neighbours that differ from `key` in one key field each.
    for (VariantKey other :
         {VariantKey{1, 2, 1, 0, 2}, VariantKey{0, 1, 1, 0, 2}, VariantKey{0, 2, 0, 0, 2},
          VariantKey{0, 2, 1, 2, 0}, VariantKey{0, 2, 1, 0, 1}}) {
        // Their score of 9999 would put them at the top of the list if the filter let one through.
        // The neighbour {0, 2, 1, 2, 0} has the last two fields swapped and catches a query that
        // mixes up width and height.
        ASSERT_EQ(store_->add(makeEntry("other", 9999, other)), AddResult::Stored);
    }
    for (auto [name, score] :
         {std::pair{"c", 300}, {"a", 500}, {"tie-old", 400}, {"tie-new", 400}, {"minus", -5}}) {
        // Added out of score order, with tie-old before tie-new. Of two equal scores the later
        // entry is expected first.
        ASSERT_EQ(store_->add(makeEntry(name, score, key)), AddResult::Stored);
    }

    EXPECT_EQ(names(list(key)),
              (std::vector<std::string>{"a", "tie-new", "tie-old", "c", "minus"}));
    // The limit falls inside the tie at 400, so it must be applied after sorting and keep the
    // newer entry.
    EXPECT_EQ(names(list(key, 2)), (std::vector<std::string>{"a", "tie-new"}));
    // A variant without entries is an empty list and not a failed read, which list() would report.
    EXPECT_TRUE(list({2, 2, 2, 2, 2}).empty());
}

TEST_P(ScoreStoreTest, AllListsGroupsByVariantInKeyOrderWithALimitPerVariant) {
    // Key order: game style, tile set, game length, width, height.
    VariantKey first{0, 2, 0, 3, 3}, second{0, 0, 1, 0, 0}, third{1, 0, 0, 0, 0};
    // First has game length 2 and tile set 0, second has length 0 and tile set 1, so sorting by
    // length before tile set would swap them. Adding third, second, first in each round keeps
    // insertion order from giving the right answer by chance.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(store_->add(makeEntry("third" + std::to_string(i), i, third)), AddResult::Stored);
        ASSERT_EQ(store_->add(makeEntry("second" + std::to_string(i), i, second)),
                  AddResult::Stored);
        ASSERT_EQ(store_->add(makeEntry("first" + std::to_string(i), i, first)), AddResult::Stored);
    }
    auto limited = store_->allLists(2);
    ASSERT_TRUE(limited);
    // Two rows from each of three variants, best score first within each: 6 of the 9 entries.
    EXPECT_EQ(names(*limited), (std::vector<std::string>{"first2", "first1", "second2", "second1",
                                                         "third2", "third1"}));
    // A limit of 0 returns every row, 3 for each of the 3 variants.
    auto all = store_->allLists(0);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), 9u);
}

TEST_P(ScoreStoreTest, ABatchCountsOnlyNewEntries) {
    ASSERT_EQ(store_->add(makeEntry("old", 1)), AddResult::Stored);
    // Of these four, "old" is already in the table and the second "a" repeats the first, so two
    // are new. "b" comes after a duplicate, so a duplicate must not end the batch.
    std::vector<HighscoreEntry> batch = {makeEntry("a", 1), makeEntry("old", 1), makeEntry("b", 2),
                                         makeEntry("a", 1)};
    EXPECT_EQ(store_->addAll(batch), 2u);
    EXPECT_EQ(names(list({1, 1, 1, 1, 1})), (std::vector<std::string>{"b", "a", "old"}));
    // An empty batch succeeds with 0, which is not the same as the nullopt of a failure.
    EXPECT_EQ(store_->addAll({}), 0u);
}

TEST_P(ScoreStoreTest, EntriesSurviveReopening) {
    ASSERT_EQ(store_->add(makeEntry("kept", 77)), AddResult::Stored);
    // Released before reopening, so the entry can only come from what was stored, and so must the
    // duplicate check at the end.
    store_.reset();
    store_ = openScoreStore(database_->name());
    ASSERT_NE(store_, nullptr);
    EXPECT_EQ(names(list({1, 1, 1, 1, 1})), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(store_->add(makeEntry("kept", 77)), AddResult::AlreadyStored);
}

TEST_P(ScoreStoreTest, ConcurrentUploadsAndReadsLoseNothing) {
    constexpr int kThreads = 8, kEach = 25;
    std::vector<std::thread> threads;
    std::atomic<int> stored = 0, failedReads = 0;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads run. Everything else is
        // shared by reference and must outlive them, which the joins below ensure.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Each thread has its own name and uses i as the score, so the first adds are all
                // different: 8 times 25 makes 200.
                if (store_->add(makeEntry("p" + std::to_string(t), i)) == AddResult::Stored)
                    ++stored;
                // A retry racing with the first attempt still stores once.
                store_->add(makeEntry("p" + std::to_string(t), i));
                if (!store_->variantList({1, 1, 1, 1, 1}, 10)) ++failedReads;
            }
        });
    }
    // The counters are final only once every thread has ended.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(stored, kThreads * kEach);
    EXPECT_EQ(failedReads, 0);
    EXPECT_EQ(store_->count(), std::size_t{kThreads * kEach});
}

// The last argument names each run after its engine in place of a number.
INSTANTIATE_TEST_SUITE_P(Engines, ScoreStoreTest,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return engineName(info.param); });

TEST(ScoreStoreOpen, RefusesWhatItCannotOpenAndSaysWhy) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(openScoreStore("sqlite:/nonexistent-folder/scores.db"), nullptr);
    // Fetching the text also ends the capture, so the message of the second refusal below goes to
    // the real stderr.
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("/nonexistent-folder/scores.db: No such file or directory"),
              std::string::npos)
        << log;
    // The timeout in the connection string bounds the wait if the connection does not fail at
    // once.
    EXPECT_EQ(openScoreStore("postgresql:///postgres?host=/nonexistent-folder&connect_timeout=2"),
              nullptr);
}

}  // namespace
}  // namespace mossbrick::testing
