/*
 * Runs parseCommandLine on short argument lists and checks the flags and the error text it gives
 * back, then looks for fixed words in the usage and version texts. Each list goes through parse(),
 * which builds its own argv.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace mossbrick {
namespace {

CommandLine parse(std::vector<std::string> words) {
    std::vector<char*> argv;
    // The pointers lead into the by-value copies, which live until the call returns; argc alone
    // bounds the array.
    for (std::string& word : words) argv.push_back(word.data());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, KnowsItsOptionsAndNamesAnUnknownOne) {
    EXPECT_FALSE(parse({"mossbrick"}).userData);
    EXPECT_TRUE(parse({"mossbrick", "--user-data"}).userData);
    EXPECT_TRUE(parse({"mossbrick", "--help"}).help);
    EXPECT_TRUE(parse({"mossbrick", "-h"}).help);
    EXPECT_TRUE(parse({"mossbrick", "--version"}).version);
    EXPECT_TRUE(parse({"mossbrick", "-V"}).version);

    const CommandLine wrong = parse({"mossbrick", "--user-data", "--fast", "-x"});
    EXPECT_TRUE(wrong.userData);
    EXPECT_EQ(wrong.error, "unknown option '--fast'") << "the first unknown option is named";
    EXPECT_TRUE(parse({"mossbrick", "somefile"}).error.empty());
}

TEST(CommandLine, HelpNamesTheOptionsAndTheFolder) {
    const std::string help = usageText("mossbrick");
    for (const char* word : {"--user-data", "--help", "--version", "~/.local/share/mossbrick"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(versionText().rfind("mossbrick ", 0), 0u);
}

}  // namespace
}  // namespace mossbrick
