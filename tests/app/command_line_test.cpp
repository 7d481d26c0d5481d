/*
 * Tests the parsing of the command line, the help and version texts, and the rule that turns a
 * link into a replay path. parse() lets a test write a command line as a list of words and look at
 * the fields of the result; the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/replay_watching.h"

namespace mossbrick {
namespace {

// Takes the words by value because argv needs writable characters. Those pointers are good only
// until this returns. The first word stands for the program's name.
CommandLine parse(std::vector<std::string> words, bool userDataByDefault = false) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data(), userDataByDefault);
}

TEST(CommandLine, KnowsItsOptionsAndNamesAnUnknownOne) {
    EXPECT_TRUE(parse({"mossbrick", "--help"}).help);
    EXPECT_TRUE(parse({"mossbrick", "-h"}).help);
    EXPECT_TRUE(parse({"mossbrick", "--version"}).version);
    EXPECT_TRUE(parse({"mossbrick", "-V"}).version);

    // The known option in front still takes effect, and the later unknown "-x" does not replace
    // the first error.
    const CommandLine wrong = parse({"mossbrick", "--user-data", "--fast", "-x"});
    EXPECT_TRUE(wrong.userData);
    EXPECT_EQ(wrong.error, "unknown option '--fast'") << "the first unknown option is named";
    EXPECT_TRUE(parse({"mossbrick", "somefile"}).error.empty());
}

// The build's default, then --user-data and --here: the last one wins.
TEST(CommandLine, ChoosesThePlayersFolder) {
    struct Case {
        std::vector<std::string> words;
        bool byDefault, userData;
    };
    // Each row holds the words, the build's default and the expected choice.
    const Case cases[] = {
        {{"mossbrick"}, false, false},
        {{"mossbrick"}, true, true},
        {{"mossbrick", "--user-data"}, false, true},
        {{"mossbrick", "--here"}, true, false},
        {{"mossbrick", "--here", "--user-data"}, true, true},
        {{"mossbrick", "--user-data", "--here"}, false, false},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.words, c.byDefault);
        EXPECT_EQ(line.userData, c.userData) << c.words.back() << " by default " << c.byDefault;
        EXPECT_TRUE(line.error.empty()) << line.error;
    }
}

TEST(CommandLine, HelpNamesTheOptionsTheFolderAndTheDefault) {
    for (bool byDefault : {false, true}) {
        const std::string help = usageText("mossbrick", byDefault);
        for (const char* word : {"--user-data", "--here", "--replay", "--help", "--version",
                                 "~/.local/share/mossbrick"})
            EXPECT_NE(help.find(word), std::string::npos) << word;
        // The marker alone would not tell the folders apart, so the words in front of it are
        // searched for as well.
        const std::string marked =
            byDefault ? "is unset) (the default)" : "started in (the default)";
        EXPECT_NE(help.find(marked), std::string::npos) << help;
    }
    // rfind() from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(versionText().rfind("mossbrick ", 0), 0u);
}

TEST(CommandLine, TakesTheReplayToWatch) {
    EXPECT_EQ(parse({"mossbrick", "--replay", "a.mbreplay"}).replayFile, "a.mbreplay");
    EXPECT_EQ(parse({"mossbrick", "--replay=b.mbreplay", "--user-data"}).replayFile, "b.mbreplay");
    // An option without a following word and one with nothing after the equals sign give the same
    // error.
    EXPECT_EQ(parse({"mossbrick", "--replay"}).error, "option '--replay' needs a replay file");
    EXPECT_EQ(parse({"mossbrick", "--replay="}).error, "option '--replay' needs a replay file");
}

TEST(ReplayLinks, OnlyAPlainReplayNameOfTheReplaysFolderIsWatched) {
    const std::string name = "20270102-0333-s12-v11111-d692aa98.mbreplay";
    EXPECT_EQ(replayOfLink("replays/" + name), std::filesystem::path("replays") / name);
    // The folder in the link is dropped: just the file name is kept and put under the relative
    // "replays".
    EXPECT_EQ(replayOfLink("/home/ada/mossbrick/replays/" + name),
              std::filesystem::path("replays") / name);
    // Among the refused are a path that climbs out of the folder, a bare extension, another file
    // type, a name with a space, percent-escaped dots and an empty link.
    for (const char* link : {"replays/../../etc/passwd", "replays/.mbreplay", "x.html",
                             "replays/a b.mbreplay", "file:replays/%2e%2e.mbreplay", ""})
        EXPECT_TRUE(replayOfLink(link).empty()) << link;
}

}  // namespace
}  // namespace mossbrick
