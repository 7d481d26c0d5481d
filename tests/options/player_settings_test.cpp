/*
 * Drives the loading and saving of player settings through real files in a temporary folder, and
 * checks the binding rules, the key names and the ini document beneath them. A typical test writes
 * ini text, loads it into settings and document, then compares the settings and the captured error
 * log. A save is given the document that the load filled, which is how comments and unknown keys
 * get back into the file. Checks that depend on file permissions run inside passesAsOrdinaryUser
 * and fold their result into one bool.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "common/log.h"
#include "options/ini_document.h"
#include "options/player_settings.h"
#include "tests/support/as_ordinary_user.h"
#include "tests/support/unreadable_files.h"

namespace mossbrick {
namespace {

namespace fs = std::filesystem;

class PlayerSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/mossbrick_settings_XXXXXX";
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        folder = mkdtemp(pattern);
        file = folder / "settings.ini";
    }
    void TearDown() override {
        // Removing the entries of a folder needs write permission on it, so that is given back
        // first in case a test took it away.
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it. Earlier content is replaced.
    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string read() {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path folder, file;
    LogCapture log;
    PlayerSettings settings;
    IniDocument document;
};

TEST_F(PlayerSettingsTest, AMissingFileMeansTheDefaultsSilently) {
    // Starts away from the default, so a load that merely left the settings untouched would fail
    // the check below.
    settings.colourSymbols = true;
    loadPlayerSettings(settings, document, file);
    EXPECT_EQ(settings.bindings.keys, defaultBindings().keys);
    EXPECT_EQ(settings.bindings.padButtons, defaultBindings().padButtons);
    EXPECT_FALSE(settings.colourSymbols);
    EXPECT_EQ(log.error(), "");
}

TEST_F(PlayerSettingsTest, RoundTripKeepsCommentsAndUnknownKeysInTheirPlace) {
    write("# my notes\n[keys]\nleft = a\nfuture_key = 7\n\n[elsewhere]\nkept = yes\n");
    loadPlayerSettings(settings, document, file);
    EXPECT_EQ(settings.bindings.key(GameAction::kLeft), 'a');
    EXPECT_EQ(log.error(), "");

    std::string refusal;
    ASSERT_TRUE(bindKey(settings.bindings, GameAction::kDrop, 0xff0d, refusal)) << refusal;
    settings.colourSymbols = true;
    settings.palette = BlockPalette::kColourSafe;
    ASSERT_TRUE(savePlayerSettings(settings, document, file));
    const std::string text = read();
    // rfind from position 0 can match only at the very start, so this is a prefix test. It also
    // proves that newly added keys land after future_key and not between the old lines.
    EXPECT_EQ(text.rfind("# my notes\n[keys]\nleft = a\nfuture_key = 7\n", 0), 0u) << text;
    EXPECT_NE(text.find("drop = Return\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[elsewhere]\nkept = yes\n"), std::string::npos) << text;

    PlayerSettings again;
    IniDocument againDocument;
    loadPlayerSettings(again, againDocument, file);
    EXPECT_EQ(again.bindings.keys, settings.bindings.keys);
    EXPECT_EQ(again.bindings.padButtons, settings.bindings.padButtons);
    EXPECT_TRUE(again.colourSymbols);
    EXPECT_EQ(again.palette, BlockPalette::kColourSafe);
    EXPECT_EQ(againDocument.text(), text) << "a second save changes nothing";
}

TEST_F(PlayerSettingsTest, BadValuesAreNamedOnOneLineEachAndTakeTheirDefault) {
    // Escape is a readable key name but a reserved one, so turn fails for another reason than left
    // does. Lines are counted from 1 with the section headers included, which makes the nonsense
    // line number 4.
    write(
        "[keys]\nleft = NoSuchKey\nturn = Escape\nnonsense line\n[pad]\ndrop = trigger\n"
        "[look]\ncolour_symbols = maybe\npalette = colour-safe\n");
    loadPlayerSettings(settings, document, file);
    EXPECT_EQ(settings.bindings.key(GameAction::kLeft), defaultBindings().key(GameAction::kLeft));
    EXPECT_EQ(settings.bindings.key(GameAction::kTurn), defaultBindings().key(GameAction::kTurn));
    EXPECT_EQ(settings.bindings.padButton(GameAction::kDrop), "b");
    EXPECT_FALSE(settings.colourSymbols);
    EXPECT_EQ(settings.palette, BlockPalette::kColourSafe) << "good values next to bad ones count";
    const std::string errors = log.error();
    for (const char* named :
         {"[keys] left = NoSuchKey", "[keys] turn = Escape", "cannot read line 4: nonsense line",
          "[pad] drop = trigger", "[look] colour_symbols = maybe"})
        EXPECT_NE(errors.find(named), std::string::npos) << named << " in: " << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 5) << errors;
}

// A clash drops the whole key set, since neither action has the better claim to x. The pad
// bindings are judged separately and keep their value from the file.
TEST_F(PlayerSettingsTest, AFileThatBindsTwoActionsToOneKeyGetsTheDefaultKeys) {
    write("[keys]\nleft = x\nright = x\n[pad]\nturn = y\n");
    loadPlayerSettings(settings, document, file);
    EXPECT_EQ(settings.bindings.keys, defaultBindings().keys);
    EXPECT_EQ(settings.bindings.padButton(GameAction::kTurn), "y");
    EXPECT_NE(log.error().find("two actions share a key"), std::string::npos);
}

TEST_F(PlayerSettingsTest, ConflictingAndReservedBindingsAreRefused) {
    Bindings bindings = defaultBindings();
    std::string refusal;
    EXPECT_FALSE(bindKey(bindings, GameAction::kTurn, ' ', refusal));
    EXPECT_EQ(refusal, "\"space\" is already bound to drop");
    EXPECT_FALSE(bindKey(bindings, GameAction::kTurn, 'P', refusal)) << "letters in either case";
    EXPECT_FALSE(bindKey(bindings, GameAction::kTurn, 0xff1b, refusal));
    EXPECT_EQ(refusal, "\"Escape\" is kept for the game's windows");
    EXPECT_EQ(bindings.keys, defaultBindings().keys) << "a refusal changes nothing";
    // The conflict check must skip the action being bound, or confirming an unchanged key would be
    // refused.
    EXPECT_TRUE(bindKey(bindings, GameAction::kTurn, 0xff52, refusal)) << "its own key again";
    // Bound as 'W' but found as 'w' below: letters count as the same key in both cases.
    EXPECT_TRUE(bindKey(bindings, GameAction::kTurn, 'W', refusal));
    GameAction action;
    // The assertion ends the test on a failed lookup, before the uninitialised action could be
    // read.
    ASSERT_TRUE(bindings.actionForKey('w', action));
    EXPECT_EQ(action, GameAction::kTurn);
    EXPECT_FALSE(bindings.actionForKey(0xff52, action)) << "the old key is free";

    EXPECT_FALSE(bindPadButton(bindings, GameAction::kDrop, "a", refusal));
    EXPECT_EQ(refusal, "\"a\" is already bound to turn");
    EXPECT_FALSE(bindPadButton(bindings, GameAction::kDrop, "back", refusal));
    EXPECT_FALSE(bindPadButton(bindings, GameAction::kDrop, "trigger", refusal));
    EXPECT_TRUE(bindPadButton(bindings, GameAction::kDrop, "x", refusal));
}

TEST(KeyNames, ReadBackAsTheyWereWritten) {
    for (int key : {int{' '}, int{'a'}, int{'z'}, int{'0'}, 0xff51, 0xff54, 0xffbe, 0xffc9, 0xffb5,
                    0xff0d, 0x1008ff13}) {
        int back = 0;
        ASSERT_TRUE(keyFromName(keyName(key), back)) << keyName(key);
        EXPECT_EQ(back, key) << keyName(key);
    }
    EXPECT_EQ(keyName(0xffbe), "F1");
    // A key without a name is written as its hexadecimal code, which keyFromName must accept
    // again.
    EXPECT_EQ(keyName(0x1008ff13), "0x1008ff13");
    int key = 0;
    EXPECT_TRUE(keyFromName("Q", key));
    EXPECT_EQ(key, 'q');
    // Near misses: numbers just outside the function keys, a hex prefix with no valid digits, a
    // known name with a letter too many, and two letters where one is a key.
    for (const char* bad : {"", "F13", "F0", "KP_10", "0x", "0xZZ", "Lefty", "ab"})
        EXPECT_FALSE(keyFromName(bad, key)) << bad;
}

TEST_F(PlayerSettingsTest, AFolderThePlayerCannotWriteKeepsTheOldFile) {
    write("[keys]\nleft = a\n");
    const std::string before = read();
    // Others get read and execute as well, so that a user who does not own the folder can still
    // reach the file. Only writing is denied.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Root is not held back by permission bits, so the save has to be tried as an ordinary user to
    // fail at all.
    const bool failedAndSaidSo = testing::passesAsOrdinaryUser([&] {
        LogCapture childLog;
        PlayerSettings changed;
        IniDocument doc;
        const bool saved = savePlayerSettings(changed, doc, file);
        return !saved && childLog.error().find("could not save") != std::string::npos;
    });
    EXPECT_TRUE(failedAndSaidSo) << "the save must fail and say so";
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(read(), before);
}

// A folder, a FIFO or a file the player may not read where settings.ini
// should be: one line naming it and why, the defaults, and no save over it.
TEST_F(PlayerSettingsTest, AFileThatCannotBeReadIsOneLineAndIsNeverSavedOver) {
    // With the folder writable by everyone, a refused save can only come from the settings code
    // and not from the folder.
    fs::permissions(folder, fs::perms::all);
    for (const testing::UnreadableKind& kind : testing::unreadableKinds()) {
        SCOPED_TRACE(kind.name);
        fs::remove_all(file);
        kind.make(file, "[keys]\nleft = a\n");
        // Opening a FIFO for reading would block until a writer appears, so the content is read
        // and compared only for regular files.
        const bool wasFile = fs::is_regular_file(file);
        const std::string before = wasFile ? read() : "";  // root reads it
        const bool leftAlone = testing::passesAsOrdinaryUser([&] {
            LogCapture childLog;
            PlayerSettings loaded;
            IniDocument doc;
            loadPlayerSettings(loaded, doc, file);
            if (loaded.bindings.keys != defaultBindings().keys) return false;
            loaded.colourSymbols = true;  // a change the quit would save
            if (savePlayerSettings(loaded, doc, file)) return false;
            return childLog.error() == "\n " + file.string() + ": " + kind.reason +
                                           "; using the default keys and look and leaving the "
                                           "file alone"
                                           "\n settings.ini could not be read at the start; left "
                                           "it alone";
        });
        EXPECT_TRUE(leftAlone);
        // A save that replaced the folder or FIFO with a fresh settings file would show up here.
        EXPECT_EQ(fs::is_regular_file(file), wasFile);
        if (wasFile) {
            EXPECT_EQ(read(), before);
        }
    }
}

// A damaged file may hold a line of megabytes, or escape sequences meant for
// the player's terminal: the error line quotes a short, harmless excerpt.
TEST_F(PlayerSettingsTest, ErrorLinesQuoteLongAndOddValuesCutAndHarmless) {
    write("[keys]\nleft = " + std::string(5'000'000, 'x') + "\nright = \x1b]2;owned\x07\n" +
          std::string(100'000, 'y') + "\n");
    loadPlayerSettings(settings, document, file);
    const std::string expected =
        "\n" + file.string() + ": cannot read line 4: " + std::string(52, 'y') +
        "... (100008 bytes)" + "\n" + file.string() + ": [keys] left = " + std::string(60, 'x') +
        "... (5000000 bytes) is not valid; using the default" + "\n" + file.string() +
        ": [keys] right = ?]2;owned? is not valid; using the default";
    EXPECT_EQ(log.error(), expected);
}

TEST(IniDocument, SetsInPlaceAndAddsAtTheEndOfItsSection) {
    IniDocument doc = IniDocument::parse("[a]\nx = 1\n\n# about b\n[b]\ny = 2\n");
    doc.set("a", "z", "3");
    doc.set("b", "y", "4");
    doc.set("c", "w", "5");
    // The new z goes before the blank line, so the comment about b stays with its section. A
    // section that does not exist yet is appended at the end.
    EXPECT_EQ(doc.text(), "[a]\nx = 1\nz = 3\n\n# about b\n[b]\ny = 4\n[c]\nw = 5\n");
    EXPECT_EQ(doc.get("a", "z"), "3");
    EXPECT_FALSE(doc.get("b", "x").has_value());
}

}  // namespace
}  // namespace mossbrick
