#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "common/log.h"
#include "highscore/highscore_file.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/support/as_ordinary_user.h"
#include "tests/support/unreadable_files.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

// Compared byte for byte with what the load logs, so the spelling and the double space are part of
// the test.
constexpr std::string_view kWarning =
    "\n WARNING: highscore - file broken or more probably manipulated. sorry, but i must clear "
    "the highscore table. you may backup the file \"highscore.dat\" NOW WHILE THE GAME IS STILL "
    "RUNNING and send it to the programmer(for email-adress look at readme.txt)  if you wish to "
    "get your highscores back and think that it is not your fault.";

class HighscoreFileTest : public ::testing::Test {
  protected:
    // Saves entries to the scratch file and returns the bytes written.
    std::string saveEntries(const std::vector<HighscoreEntry>& entries) {
        HighscoreTable kept(file);
        kept.entries = entries;
        EXPECT_TRUE(saveHighscores(kept));
        kept.entries.clear();  // the teardown save must not disturb the test
        // Read before the return, because kept saves itself again when it goes out of scope there.
        // Callers write the returned bytes to the file only after that.
        std::string bytes = readBytes(file);
        fs::remove(file);
        return bytes;
    }

    // Loads the scratch file into a fresh table; the logs of the load are
    // kept before the table's teardown adds its own.
    std::vector<HighscoreEntry> load() {
        HighscoreTable table(file);
        // Drops what the test logged earlier, so console and error hold the text of this load
        // alone.
        logs.clear();
        loadHighscores(table, progress);
        console = logs.console();
        error = logs.error();
        return table.entries;
    }

    ScratchFolder folder;
    fs::path file = folder.path() / "highscore.dat";
    LogCapture logs;
    LoadingRecorder progress;
    std::string console, error;  // of the last load
};

// Three unlike entries: indices all zero with a positive score, high indices with a negative
// score, and mixed indices with an empty name and score 0.
std::vector<HighscoreEntry> threeVariants() {
    HighscoreEntry a = makeEntry("anna", 120, {0, 0, 0, 0, 0});
    HighscoreEntry b = makeEntry("a name of 20 bytes!!", -7, {3, 3, 2, 3, 3});
    HighscoreEntry c = makeEntry("", 0, {1, 2, 1, 0, 2});
    // Bytes after a NUL and the padding mean nothing but are kept as they are.
    std::memcpy(a.email + 10, "left over", 9);
    b.pad_470[0] = 0xAB;
    writeText(c.link, "https://example.org/~c");
    return {a, b, c};
}

TEST_F(HighscoreFileTest, AnEmptyTableIsFourZeroBytesAndLoadsWithoutWarning) {
    HighscoreTable table(file);
    ASSERT_TRUE(saveHighscores(table));
    // The CRC-32 of no bytes is 0, so the checksum alone is four zero bytes. The size in the log
    // leaves the checksum out, hence 0.
    EXPECT_EQ(readBytes(file), std::string(4, '\0'));
    EXPECT_EQ(logs.console(),
              "\ncreating crc32 table. done.\nsize of highscorefile:0\n highscores saved to "
              "highscore.dat");

    EXPECT_TRUE(load().empty());
    EXPECT_EQ(error, "");
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin loading highscores..", "range 1..0",
                                                        "finish 0 highscores geladen."}));
}

TEST_F(HighscoreFileTest, EntriesOfEveryVariantComeBackByteForByte) {
    const std::vector<HighscoreEntry> entries = threeVariants();
    writeBytes(file, saveEntries(entries));
    EXPECT_EQ(fs::file_size(file), 4 + 3 * 516u);

    std::vector<HighscoreEntry> loaded = load();
    // Stops here on a wrong count, because the memcmp below reads three entries from loaded
    // whatever its size.
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(std::memcmp(loaded.data(), entries.data(), 3 * sizeof(HighscoreEntry)), 0);
    EXPECT_EQ(error, "");
    EXPECT_EQ(console,
              "\nloading highscores:***\ncreating crc32 table. done.\n 3 highscores loaded from "
              "highscore.dat");
    EXPECT_EQ(progress.steps, 3);
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin loading highscores..", "range 1..3",
                                                        "finish 3 highscores geladen."}));
}

TEST_F(HighscoreFileTest, FilesShorterThanAChecksumAreEmptyTablesWithoutWarning) {
    for (std::size_t size = 0; size <= 3; ++size) {
        SCOPED_TRACE(size);
        writeBytes(file, std::string(size, '\x5A'));
        progress = {};
        EXPECT_TRUE(load().empty());
        EXPECT_EQ(error, "");
        EXPECT_EQ(progress.calls.back(), "finish 0 highscores geladen.");
    }
}

TEST_F(HighscoreFileTest, BytesShortOfAWholeEntryAreIgnored) {
    const std::string saved = saveEntries(threeVariants());
    // 515 is the longest tail that is not a whole entry. The checksum must leave the tail out, or
    // these loads would warn.
    for (std::size_t extra : {1u, 100u, 515u}) {
        SCOPED_TRACE(extra);
        writeBytes(file, saved + std::string(extra, '\x7F'));
        EXPECT_EQ(load().size(), 3u);
        EXPECT_EQ(error, "");
    }
}

TEST_F(HighscoreFileTest, AChangedByteEmptiesTheTableAfterCopyingTheFileAside) {
    const std::string saved = saveEntries(threeVariants());
    // The checksum itself, a name, padding, the last year's top byte.
    const std::vector<std::size_t> offsets = {0, 4 + 3, 4 + 516 + 470, saved.size() - 1};
    // The offsets are 0, 7, 990 and 1551 in a file of 4 + 3 * 516 = 1552 bytes.
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        SCOPED_TRACE(offsets[i]);
        std::string broken = saved;
        // Flips a single bit, which a CRC-32 detects wherever it is.
        broken[offsets[i]] ^= 0x01;
        writeBytes(file, broken);
        progress = {};

        EXPECT_TRUE(load().empty());
        const std::string copyName =
            i == 0 ? "highscore.dat.broken" : "highscore.dat.broken." + std::to_string(i);
        EXPECT_EQ(error, std::string(kWarning) + "\n the broken file was copied to " + copyName);
        // The progress text counts the entries read, 3, although the table ends up empty.
        EXPECT_EQ(progress.calls.back(), "finish 3 highscores geladen.");
        // The copy holds the damaged file as it was; older copies stay.
        EXPECT_EQ(readBytes(folder.path() / copyName), broken);
    }
    std::string first = saved;
    first[0] ^= 0x01;
    EXPECT_EQ(readBytes(folder.path() / "highscore.dat.broken"), first);
}

TEST_F(HighscoreFileTest, AMissingFileIsAnEmptyTableWithTheErrorLine) {
    EXPECT_TRUE(load().empty());
    EXPECT_EQ(error, "\n could not open and load  highscore.dat");
    EXPECT_EQ(console, "");
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"begin loading highscores..",
                                                        "finish 0 highscores geladen."}));
}

TEST_F(HighscoreFileTest, AFolderThePlayerCannotWriteKeepsTheOldFile) {
    writeBytes(file, saveEntries(threeVariants()));
    const std::string before = readBytes(file);
    // Without write permission nothing can be created or renamed in the folder; read and execute
    // stay so that the old file can be reached.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);

    // The save runs as an ordinary user: root would write anyway.
    const bool failedAndSaidSo = testing::passesAsOrdinaryUser([&] {
        LogCapture childLogs;
        bool saved = false;
        {
            // The inner scope ends the table before the log is read, so the teardown's failed save
            // is in the text as well.
            HighscoreTable kept(file);
            kept.entries.push_back(makeEntry("new", 1));
            saved = saveHighscores(kept);
        }
        const std::string expected =
            "\n could NOT save highscores to highscore.dat"  // the save
            "\n could NOT save highscores to highscore.dat"  // the teardown's save
            "\nhscores free'd.";
        return !saved && childLogs.error() == expected;
    });
    // Write permission comes back before the checks, as an ordinary user could remove nothing from
    // the folder without it.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_TRUE(failedAndSaidSo) << "both saves must fail and say so";
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(HighscoreFileTest, ATableKeptInAFileSavesItAtTeardown) {
    {
        HighscoreTable table(file);
        addHighscore(table, makeEntry("last", 5));
    }
    EXPECT_EQ(logs.error(), "\nhscores free'd.");
    // The table above is gone by now and was never saved by hand, so the entry comes from its
    // teardown save.
    std::vector<HighscoreEntry> loaded = load();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(readText(loaded[0].name), "last");

    // A table in memory only writes nothing.
    logs.clear();
    { HighscoreTable scratch; }
    // Not even the line about freeing appears for such a table.
    EXPECT_EQ(logs.error(), "");
}

// A folder, a FIFO or a file the player may not read where the table should
// be: one line, an empty table, and the quit leaves the file as it was (it
// used to replace a player's unreadable table with an empty one).
TEST_F(HighscoreFileTest, AFileThatCannotBeReadIsOneLineAndIsNeverSavedOver) {
    fs::permissions(folder.path(), fs::perms::all);
    const std::string saved = saveEntries(threeVariants());
    for (const UnreadableKind& kind : unreadableKinds()) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(file);
        kind.make(file, saved);
        const bool wasFile = fs::is_regular_file(file);
        const std::string before = wasFile ? readBytes(file) : "";  // root reads it
        const bool leftAlone = passesAsOrdinaryUser([&] {
            LogCapture childLogs;
            {
                HighscoreTable table(file);
                NoProgress quiet;
                loadHighscores(table, quiet);
                if (!table.entries.empty()) return false;
                // The new entry of a game played on.
                table.entries.push_back(makeEntry("new", 5));
                if (saveHighscores(table)) return false;
            }
            const std::string left =
                "\n highscore.dat could not be read at the start; left it alone";
            return childLogs.error() == "\n highscore.dat: " + kind.reason +
                                            "; starting with an empty table and leaving the file "
                                            "alone" +
                                            left + left + "\nhscores free'd." &&
                   childLogs.console() == "";
        });
        EXPECT_TRUE(leftAlone);
        EXPECT_EQ(fs::is_regular_file(file), wasFile);
        if (wasFile) {
            EXPECT_EQ(readBytes(file), before);
        }
    }
}

// A 20 MB table is about 40,000 entries; the loading bar repainted once per
// entry and kept the window from appearing for many seconds.
TEST_F(HighscoreFileTest, ALargeTableStepsTheBarInAtMostTwoHundredSteps) {
    const struct {
        std::size_t entries;
        int steps;
    } cases[] = {{200, 200}, {201, 101}, {1000, 200}, {40001, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        std::vector<HighscoreEntry> entries(c.entries, makeEntry("many", 3));
        entries.back().score = 99;
        writeBytes(file, saveEntries(entries));
        progress = {};
        const std::vector<HighscoreEntry> loaded = load();
        ASSERT_EQ(loaded.size(), c.entries);
        EXPECT_EQ(loaded.back().score, 99);
        EXPECT_EQ(progress.steps, c.steps);
        EXPECT_EQ(progress.calls[1], "range 1.." + std::to_string(c.steps));
        // Still one star an entry on the console.
        EXPECT_EQ(std::count(console.begin(), console.end(), '*'),
                  static_cast<std::ptrdiff_t>(c.entries));
    }
}

}  // namespace
}  // namespace mossbrick
