/*
 * Checks the upload form without any network: the names, order and text of its fields, and the
 * check number sent as "mc". The first case takes its expected check number from the function
 * itself and so tests only which inputs are passed in. The second case pins the formula with fixed
 * results.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "highscore/upload_form.h"
#include "tests/highscore/highscore_fixtures.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

TEST(UploadForm, EighteenFieldsInOrderWithTheirValues) {
    // Negative score, non-ASCII name and unequal width and height: each would show a wrong
    // conversion or a swapped field.
    HighscoreEntry entry = makeEntry("Zoë", -42, {2, 0, 1, 3, 2});
    writeText(entry.avatar, "https://example.org/a.png");
    entry.year = 2026;
    entry.month = 12;
    entry.day = 20;
    entry.hour = 8;
    // A zero must still be sent, as the text "0".
    entry.minute = 0;

    std::vector<std::pair<std::string, std::string>> sent;
    for (const UploadField& field : uploadFormFields(entry)) {
        sent.emplace_back(std::string(field.name), field.value);
    }
    const std::string mc = std::to_string(uploadCheckNumber(-42, 4, 8, 0));  // "Zoë" is 4 bytes
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{
                        {"name", "Zoë"},
                        {"email", ""},
                        {"avatar", "https://example.org/a.png"},
                        {"link", ""},
                        {"game_style", "2"},
                        {"game_length", "0"},
                        {"tile_style", "1"},
                        {"pheight", "2"},
                        {"pwidth", "3"},
                        {"mc", mc},
                        {"year", "2026"},
                        {"month", "12"},
                        {"day", "20"},
                        {"hour", "8"},
                        {"minute", "0"},
                        {"score", "-42"},
                        {"version", "0.6"},
                        {"submit", "send"}}));
}

TEST(UploadForm, TheCheckNumberTakesScoreNameLengthHourAndMinute) {
    // Values the score server checks against; both sides share the formula.
    EXPECT_EQ(uploadCheckNumber(0, 0, 0, 0), 816987057);
    EXPECT_EQ(uploadCheckNumber(1234, 5, 21, 7), -101458397);

    HighscoreEntry entry = makeEntry("12345", 1234);
    entry.hour = 21;
    entry.minute = 7;
    // The overload for an entry measures the name itself: "12345" has five bytes, so the result
    // equals the fixed number for 1234, 5, 21 and 7.
    EXPECT_EQ(uploadCheckNumber(entry), -101458397);
    // A name filling its buffer without a NUL counts 20 bytes.
    std::memset(entry.name, 'n', sizeof entry.name);
    // Counting has to stop at the end of the buffer, since there is no terminator to find.
    EXPECT_EQ(uploadCheckNumber(entry), uploadCheckNumber(1234, 20, 21, 7));
    // Each input changes the number.
    const int base = uploadCheckNumber(1000, 5, 10, 30);
    EXPECT_NE(uploadCheckNumber(1001, 5, 10, 30), base);
    EXPECT_NE(uploadCheckNumber(1000, 6, 10, 30), base);
    EXPECT_NE(uploadCheckNumber(1000, 5, 11, 30), base);
    EXPECT_NE(uploadCheckNumber(1000, 5, 10, 31), base);
}

}  // namespace
}  // namespace mossbrick
