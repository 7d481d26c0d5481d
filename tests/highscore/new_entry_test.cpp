/*
 * Checks how a finished game becomes a highscore entry and how typed texts are fitted into
 * fixed-size buffers. makeHighscoreEntry combines score, identity, options record and time, while
 * storeIdentity and identityOf carry the identity through the options record. Both routes must cut
 * a text at the same place.
 */
#include <gtest/gtest.h>

#include "highscore/new_entry.h"
#include "tests/highscore/highscore_fixtures.h"

namespace mossbrick {
namespace {

TEST(NewEntry, TakesTheIdentityTheScoreThePlayedVariantAndTheLocalTime) {
    Options record;
    record.game_style = 3;
    record.game_length = 3;
    record.tile_style = 0;
    record.pwidth = 9;  // played as the widest field
    record.pheight = 2;
    std::tm time{};
    // std::tm counts years from 1900 and months from 0, so month 6 is July and must come out as 7.
    time.tm_year = 2004 - 1900;
    time.tm_mon = 6;
    time.tm_mday = 3;
    time.tm_hour = 9;
    time.tm_min = 5;

    HighscoreEntry entry = makeHighscoreEntry(
        -12, {"mia", "mia@example.org", "", "https://mia.example.org"}, record, time);
    EXPECT_EQ(readText(entry.name), "mia");
    EXPECT_EQ(readText(entry.email), "mia@example.org");
    EXPECT_EQ(readText(entry.avatar), "");
    EXPECT_EQ(readText(entry.link), "https://mia.example.org");
    EXPECT_EQ(entry.score, -12);
    EXPECT_EQ(variantOf(entry), (VariantKey{3, 3, 0, 3, 2}));
    EXPECT_EQ((std::vector<int>{entry.year, entry.month, entry.day, entry.hour, entry.minute}),
              (std::vector<int>{2004, 7, 3, 9, 5}));
    // The OR is zero only when both padding bytes are zero.
    EXPECT_EQ(entry.pad_470[0] | entry.pad_470[1], 0);
}

TEST(NewEntry, LongTextsAreCutToTheEntryNeverInsideACharacter) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string kept;
    };
    // With a limit of 19, 18 letters plus a two-byte character need 20 bytes, so the whole
    // character goes and 18 bytes remain. With 17 letters the same character ends on byte 19 and
    // stays.
    const std::vector<Case> cases = {
        {"short", 19, "short"},
        {std::string(25, 'x'), 19, std::string(19, 'x')},
        {std::string(18, 'x') + "é", 19, std::string(18, 'x')},         // é is 2 bytes
        {std::string(17, 'x') + "é!", 19, std::string(17, 'x') + "é"},  // ends exactly on it
        {std::string(17, 'x') + "€", 19, std::string(17, 'x')},         // € is 3 bytes
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cutAtCharacter(c.text, c.limit), c.kept);
    }

    // The options record and the entry keep the same (cut) identity.
    Options record;
    // Each non-empty text is longer than its buffer, so storing it must cut it.
    const PlayerIdentity typed{std::string(30, 'n'), std::string(200, 'e'), "",
                               "ü" + std::string(160, 'l')};
    storeIdentity(record, typed);
    HighscoreEntry entry = makeHighscoreEntry(0, typed, record, std::tm{});
    const PlayerIdentity kept = identityOf(record);
    EXPECT_EQ(kept.name, std::string(19, 'n'));
    EXPECT_EQ(kept.email, std::string(149, 'e'));
    EXPECT_EQ(kept.avatar, "");
    // The "ü" takes two bytes, so 147 letters fill the 149 bytes available.
    EXPECT_EQ(kept.link, "ü" + std::string(147, 'l'));
    EXPECT_EQ(readText(entry.name), kept.name);
    EXPECT_EQ(readText(entry.email), kept.email);
    EXPECT_EQ(readText(entry.link), kept.link);
}

}  // namespace
}  // namespace mossbrick
