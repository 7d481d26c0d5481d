/*
 * Builds highscore pages from small in-memory tables and compares the HTML with exact strings or
 * counted fragments. The tests go through two text functions, one for the page of a single variant
 * and one for the complete list, and the last two tests go through the writers that put such pages
 * into a scratch folder. Console output is part of the checked behaviour: rendering a page logs
 * the names of the entries it lists, which a LogCapture collects.
 */
#include <gtest/gtest.h>

#include "common/log.h"
#include "highscore/highscore_pages.h"
#include "tests/highscore/highscore_fixtures.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

// Entries made without a variant of their own carry this key too, which is why pages asked for
// with it list them.
const VariantKey kDefaultVariant{1, 1, 1, 1, 1};  // the options' defaults

std::size_t countOf(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(HighscorePages, TheLastGamePageOfASmallTable) {
    HighscoreTable table;
    // The name holds markup characters: the page must escape them, while the console shows them
    // raw.
    HighscoreEntry late = makeEntry("<b>&\"x\"", 12);
    late.day = 31;
    late.month = 12;
    late.year = 2026;
    late.hour = 23;
    late.minute = 59;
    addHighscore(table, makeEntry("ann", 7));
    addHighscore(table, late);
    // With 99 points this entry would take first place if the page did not filter by variant; it
    // differs from the requested key only in its first field.
    addHighscore(table, makeEntry("other variant", 99, {0, 1, 1, 1, 1}));

    LogCapture logs;
    const std::string page = lastGamePageText(table, 50, kDefaultVariant);
    // The entry with 12 points was added after the one with 7 but is ranked first, so places
    // follow the score and not the order of adding. The second date shows the zero padding of day,
    // month, hour and minute.
    EXPECT_EQ(page,
              "<HTML><BODY><CENTER><H1>HIGHSCORES</H1>for the last played game.<br><table  "
              "border=1><tr><th colspan=4>medium long color tetris with normal tiles and a medium "
              "wide x medium high playfield</th></tr><tr><th>place</th><th>name</th><th>score</"
              "th><th>date</th></tr>"
              "\n\t<tr>\n<td align=\"center\">1</td>\n<td>&lt;b&gt;&amp;&quot;x&quot;</td>"
              "\n<td align=\"right\">12</td>\n<td align=\"center\">31.12.2026 23:59</td></tr>"
              "\n\t<tr>\n<td align=\"center\">2</td>\n<td>ann</td>"
              "\n<td align=\"right\">7</td>\n<td align=\"center\">03.07.2004 09:05</td></tr>"
              "</table></center></body></html>");
    // The console names the matching entries as the table holds them, not
    // in the list's order.
    EXPECT_EQ(logs.console(), "\nann\n<b>&\"x\"");
}

TEST(HighscorePages, RowLimitsCapEveryList) {
    HighscoreTable table;
    // Scores rise with the number in the name, so place n belongs to p(25 - n): p24 with 240
    // points comes first, p15 is tenth, and p14 is the first one a limit of 10 cuts off.
    for (int i = 0; i < 25; ++i) addHighscore(table, makeEntry("p" + std::to_string(i), i * 10));
    LogCapture quiet;

    const std::string ten = lastGamePageText(table, 10, kDefaultVariant);
    EXPECT_EQ(countOf(ten, "\n\t<tr>"), 10u);
    EXPECT_NE(ten.find("<td align=\"center\">1</td>\n<td>p24</td>\n<td align=\"right\">240<"),
              std::string::npos);
    EXPECT_NE(ten.find("<td align=\"center\">10</td>\n<td>p15</td>"), std::string::npos);
    EXPECT_EQ(ten.find("p14"), std::string::npos);

    EXPECT_EQ(countOf(lastGamePageText(table, kAllRows, kDefaultVariant), "\n\t<tr>"), 25u);
    NoProgress none;
    // The rows of the complete page start with different markup, hence the other search text. All
    // 25 entries share one variant, so the limit is tested on a single group.
    EXPECT_EQ(countOf(fullPageText(table, 10, none), "<tr><td colspan=\"3\">"), 10u);
    EXPECT_EQ(countOf(fullPageText(table, kAllRows, none), "<tr><td colspan=\"3\">"), 25u);
}

TEST(HighscorePages, AnEmptyTableGivesTheBarePages) {
    HighscoreTable table;
    LoadingRecorder progress;
    EXPECT_EQ(lastGamePageText(table, 50, {0, 0, 0, 0, 0}),
              "<HTML><BODY><CENTER><H1>HIGHSCORES</H1>for the last played game.<br><table  "
              "border=1><tr><th colspan=4>short classic tetris with simple tiles and a small x "
              "low playfield</th></tr><tr><th>place</th><th>name</th><th>score</th><th>date</th></"
              "tr></table></center></body></html>");
    EXPECT_EQ(fullPageText(table, 50, progress),
              "<HTML><BODY><CENTER><H1>COMPLETE HIGHSCORE LIST</H1></center></body></html>");
    // The steps are reported although the table has no entries, so the bar does not advance by
    // entry. Only fullPageText was given the recorder, so the calls below are all its own.
    EXPECT_EQ(progress.steps, 768);
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin creating highscore list...",
                                                        "range 0..768", "finish "}));
}

TEST(HighscorePages, TheCompletePageNestsStyleTilesLengthAndSize) {
    HighscoreTable table;
    // The key's fields are style, length, tiles, width and height, whereas the page nests tiles
    // above length. {3, 3, 0, 0, 2} thus reads as style 3, length 3, simple tiles, small x high.
    addHighscore(table, makeEntry("puzzler", 40, {3, 3, 0, 0, 2}));  // small x high
    addHighscore(table, makeEntry("tinter", 3, {2, 0, 2, 3, 0}));
    addHighscore(table, makeEntry("tinter2", 4, {2, 0, 2, 3, 0}));
    LogCapture logs;
    NoProgress none;

    const std::string row = "\n\t\t\t\t\t<tr><td colspan=\"3\">";
    // Each heading level moves one column to the right, so its colspan shrinks from 7 to 4, and
    // the entry rows use 3. The style 2 group precedes style 3 although the puzzler was added
    // first.
    EXPECT_EQ(fullPageText(table, 50, none),
              "<HTML><BODY><CENTER><H1>COMPLETE HIGHSCORE LIST</H1>"
              "\n<p>\n<table border=\"1\">\n\t<tr><th colspan=\"7\">tintrow</th></tr>"
              "\n\t\t<tr><th></th><th colspan=\"6\">komplex tiles</th></tr>"
              "\n\t\t\t<tr><th colspan=\"2\"></th><th colspan=\"5\">short game</th></tr>"
              "\n\t\t\t\t<tr><th colspan=\"3\"></th><th colspan=\"4\">playfield-size:extra wide x "
              "low</th></tr>" +
                  row +
                  "\n<td align=\"center\">1</td>\n<td>tinter2</td>\n<td align=\"right\">4</td>"
                  "\n<td align=\"center\">03.07.2004 09:05</td></tr>" +
                  row +
                  "\n<td align=\"center\">2</td>\n<td>tinter</td>\n<td align=\"right\">3</td>"
                  "\n<td align=\"center\">03.07.2004 09:05</td></tr>"
                  "\n</table>"
                  // The puzzle: empty style and length names.
                  "\n<p>\n<table border=\"1\">\n\t<tr><th colspan=\"7\"></th></tr>"
                  "\n\t\t<tr><th></th><th colspan=\"6\">simple tiles</th></tr>"
                  "\n\t\t\t<tr><th colspan=\"2\"></th><th colspan=\"5\"> game</th></tr>"
                  "\n\t\t\t\t<tr><th colspan=\"3\"></th><th colspan=\"4\">playfield-size:small "
                  "x high</th></tr>" +
                  row +
                  "\n<td align=\"center\">1</td>\n<td>puzzler</td>\n<td align=\"right\">40</td>"
                  "\n<td align=\"center\">03.07.2004 09:05</td></tr>"
                  "\n</table></center></body></html>");
    // Names are logged group by group in page order, but within a group as the table holds them:
    // tinter comes before tinter2 here, although the page ranks it second.
    EXPECT_EQ(logs.console(), "\ntinter\ntinter2\npuzzler");
}

TEST(HighscorePages, OptionIndicesOutsideTheTablesNameTheVariantActuallyPlayed) {
    // The game plays a stored index outside its table as the nearest one.
    Options record;
    // Expected results: 40 becomes 3, -5 becomes 0, tile style 3 becomes 2, since that table is
    // shorter, and a width of 1000000 becomes 3.
    record.game_style = 40;
    record.game_length = -5;
    record.tile_style = 3;
    record.pwidth = 1000000;
    // The smallest int, written as a subtraction because 2147483648 does not fit an int; it must
    // come out as 0.
    record.pheight = -2147483647 - 1;
    const VariantKey played = playedVariant(record);
    EXPECT_EQ(played, (VariantKey{3, 0, 2, 3, 0}));

    HighscoreTable table;
    addHighscore(table, makeEntry("kept", 1, played));
    LogCapture quiet;
    const std::string page = lastGamePageText(table, 50, played);
    // The two spaces after "short" are intended: style 3 has an empty name.
    EXPECT_NE(page.find("<th colspan=4>short  with komplex tiles and a extra wide x low "
                        "playfield</th>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>kept</td>"), std::string::npos);
}

TEST(HighscorePages, WritersReplaceTheFilesWhole) {
    ScratchFolder folder;
    const fs::path last = folder.path() / "highscore.html";
    const fs::path full = folder.path() / "highscore_full.html";
    writeBytes(last, std::string(5000, 'x'));  // a longer old page leaves no tail
    HighscoreTable table;
    addHighscore(table, makeEntry("w", 1));
    LogCapture quiet;
    NoProgress none;
    Options record;

    writeLastGamePage(table, 50, record, last);
    writeFullPage(table, 50, none, full);
    // The texts can match exactly because the folder holds no replays; with one present, the
    // written page would gain a link cell.
    EXPECT_EQ(readBytes(last), lastGamePageText(table, 50, playedVariant(record)));
    EXPECT_EQ(readBytes(full), fullPageText(table, 50, none));
}

TEST(HighscorePages, AnEntryWithAReplayBesideThePageGetsAWatchLink) {
    ScratchFolder folder;
    const fs::path last = folder.path() / "highscore.html";
    const fs::path full = folder.path() / "highscore_full.html";
    HighscoreTable table;
    const HighscoreEntry watched = makeEntry("ann", 7);
    addHighscore(table, watched);
    addHighscore(table, makeEntry("bob", 9));
    const std::string name = replayFileName(watched);
    // The first 24 characters hold date, time, score and variant. The next 8 are copied from the
    // name under test, so only their position and the total length are checked, not their value.
    EXPECT_EQ(name, "20040703-0905-s7-v11111-" + name.substr(24, 8) + ".mbreplay");
    fs::create_directories(folder.path() / kReplayFolder);
    // The content is no real replay, yet the link is expected, so the file's presence under the
    // right name is enough. It must exist before the pages are written.
    writeBytes(folder.path() / kReplayFolder / name, "a replay");
    LogCapture quiet;
    NoProgress none;
    Options record;

    writeLastGamePage(table, 50, record, last);
    writeFullPage(table, 50, none, full);
    const std::string link = "\n<td><a href=\"replays/" + name + "\">watch</a></td>";
    for (const fs::path& page : {last, full}) {
        const std::string text = readBytes(page);
        EXPECT_EQ(countOf(text, link), 1u) << page;
        EXPECT_EQ(countOf(text, "watch"), 1u) << "bob's row has no replay: " << text;
        // The link cell has to follow the date cell of the same row directly.
        EXPECT_NE(text.find("03.07.2004 09:05</td>" + link), std::string::npos) << text;
    }
    // Another player's entry of the same minute, score and variant has
    // another replay.
    EXPECT_NE(replayFileName(makeEntry("anne", 7)), name);
}

}  // namespace
}  // namespace mossbrick
