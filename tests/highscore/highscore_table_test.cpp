/*
 * Fills a HighscoreTable through addHighscore, asks variantList for the entries of one VariantKey
 * and checks which come back and in what order. The order of the addHighscore calls matters,
 * because it decides between equal scores. Entries made without a key are looked up under {1, 1,
 * 1, 1, 1}, so the tests rely on makeEntry using that key by default.
 */
#include <gtest/gtest.h>

#include "highscore/highscore_table.h"
#include "tests/highscore/highscore_fixtures.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

std::vector<std::string> namesOf(const std::vector<HighscoreEntry>& list) {
    std::vector<std::string> names;
    for (const HighscoreEntry& entry : list) names.push_back(readText(entry.name));
    return names;
}

TEST(VariantList, HoldsOnlyEntriesWhoseFiveKeyMembersAllMatch) {
    const VariantKey key{1, 2, 0, 3, 1};
    HighscoreTable table;
    addHighscore(table, makeEntry("match", 10, key));
    // Each of these differs from the key in exactly one member.
    addHighscore(table, makeEntry("style", 99, {2, 2, 0, 3, 1}));
    addHighscore(table, makeEntry("length", 99, {1, 1, 0, 3, 1}));
    addHighscore(table, makeEntry("tiles", 99, {1, 2, 1, 3, 1}));
    addHighscore(table, makeEntry("width", 99, {1, 2, 0, 2, 1}));
    addHighscore(table, makeEntry("height", 99, {1, 2, 0, 3, 0}));
    addHighscore(table, makeEntry("also", 20, key));

    // The five near misses score 99, above both matches, so one that slipped through would head
    // the list. "also" was added last but its 20 beats the 10 of "match".
    EXPECT_EQ(namesOf(variantList(table, key)), (std::vector<std::string>{"also", "match"}));
    EXPECT_EQ(table.entries.size(), 7u) << "the table itself is left as it is";
    EXPECT_EQ(readText(table.entries[0].name), "match");
}

TEST(VariantList, HighestFirstAndTheLaterOfEqualScoresFirst) {
    HighscoreTable table;
    addHighscore(table, makeEntry("first 50", 50));
    addHighscore(table, makeEntry("negative", -3));
    addHighscore(table, makeEntry("second 50", 50));
    addHighscore(table, makeEntry("top", 2000000000));
    addHighscore(table, makeEntry("third 50", 50));

    EXPECT_EQ(namesOf(variantList(table, {1, 1, 1, 1, 1})),
              (std::vector<std::string>{"top", "third 50", "second 50", "first 50", "negative"}));
}

TEST(VariantList, LongListsKeepTheSameOrder) {
    // Past 32 entries the order among equal scores stays the later first.
    HighscoreTable table;
    // Scores cycle through 0, 1, 2, so 0 to 99 gives 34 entries of score 0 and 33 each of 1 and 2.
    // Sorted, score 2 fills places 0 to 32, score 1 places 33 to 65 and score 0 places 66 to 99.
    for (int i = 0; i < 100; ++i) addHighscore(table, makeEntry(std::to_string(i), i % 3));
    std::vector<HighscoreEntry> list = variantList(table, {1, 1, 1, 1, 1});
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(readText(list[0].name), "98");   // score 2, added last
    EXPECT_EQ(readText(list[33].name), "97");  // score 1, added last
    EXPECT_EQ(readText(list[66].name), "99");  // score 0, added last
    EXPECT_EQ(readText(list[99].name), "0");
    for (std::size_t i = 1; i < list.size(); ++i) {
        ASSERT_GE(list[i - 1].score, list[i].score);
        if (list[i - 1].score == list[i].score) {
            // Each name is its insertion number, so a larger number means a later entry.
            ASSERT_GT(std::stoi(readText(list[i - 1].name)), std::stoi(readText(list[i].name)));
        }
    }
}

TEST(VariantList, EntriesWithIndicesOutsideTheTablesStayButBelongToNoValidList) {
    HighscoreTable table;
    addHighscore(table, makeEntry("odd", 5, {9, -1, 7, 4, 100}));
    EXPECT_TRUE(variantList(table, {3, 3, 2, 3, 3}).empty());
    EXPECT_EQ(variantList(table, {9, -1, 7, 4, 100}).size(), 1u);
}

}  // namespace
}  // namespace mossbrick
