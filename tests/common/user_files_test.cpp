/*
 * Checks which folder holds the player's data, how the program enters it, and where the help page
 * is found. The working folder is state of the whole process: enterUserDataFolder changes it and
 * findHelpPage looks in it first, so those tests run in a fixture that saves and restores it. The
 * names that helpPageNames returns have the form findHelpPage takes as its second argument.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/user_files.h"

namespace mossbrick {
namespace {

namespace fs = std::filesystem;

TEST(UserDataFolder, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG value counts as unset. Without an absolute home to fall back on,
    // the result is an empty path, which enterUserDataFolder refuses.
    const Case cases[] = {
        {"/data", "/home/p", "/data/mossbrick"},
        {nullptr, "/home/p", "/home/p/.local/share/mossbrick"},
        {"", "/home/p", "/home/p/.local/share/mossbrick"},
        {"relative/data", "/home/p", "/home/p/.local/share/mossbrick"},
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userDataFolder(c.xdg, c.home), fs::path(c.expected))
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

// Runs in a scratch folder and returns to the old working folder after.
class InScratchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = fs::current_path();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/mossbrick_user_files_XXXXXX";
        scratch_ = mkdtemp(pattern);
        fs::current_path(scratch_);
    }
    void TearDown() override {
        // Step out before deleting: a process standing in a removed folder would make the next
        // test's fs::current_path() fail.
        fs::current_path(old_);
        fs::remove_all(scratch_);
    }
    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "<html></html>";
    }
    fs::path old_, scratch_;
};

TEST_F(InScratchFolder, EntersANewFolderAndCreatesItPrivate) {
    const fs::path folder = scratch_ / "home/.local/share/mossbrick";
    std::string error;
    ASSERT_TRUE(enterUserDataFolder(folder, error)) << error;
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // A folder that cannot be made: a file stands where a parent must be.
    touch(scratch_ / "blocked");
    // The successful call above moved into the new folder; going back first lets the later check
    // show that a failed call moves nothing.
    fs::current_path(scratch_);
    EXPECT_FALSE(enterUserDataFolder(scratch_ / "blocked/mossbrick", error));
    EXPECT_NE(error.find("blocked/mossbrick"), std::string::npos) << error;
    EXPECT_EQ(fs::current_path(), scratch_) << "a failure keeps the working folder";
    EXPECT_FALSE(enterUserDataFolder({}, error));
}

TEST_F(InScratchFolder, FindsTheHelpPageHereThenBesideTheInstalledProgram) {
    const fs::path program = scratch_ / "prefix/bin/mossbrick";
    touch(program);
    // Not installed and not here: the build-time prefix is not this folder.
    EXPECT_NE(findHelpPage(program), fs::path("data/help/index.html"));

    // The page is found relative to the program: from prefix/bin/mossbrick the search reaches
    // prefix/share/mossbrick/help.
    touch(scratch_ / "prefix/share/mossbrick/help/index.html");
    EXPECT_EQ(findHelpPage(program), scratch_ / "prefix/share/mossbrick/help/index.html");

    touch(scratch_ / "data/help/index.html");
    EXPECT_EQ(findHelpPage(program), fs::path("data/help/index.html"))
        << "a help page in the working folder comes first";

    // A translated page is found the same way, in its language's folder.
    touch(scratch_ / "prefix/share/mossbrick/help/de/index.html");
    EXPECT_EQ(findHelpPage(program, "de/index.html"),
              scratch_ / "prefix/share/mossbrick/help/de/index.html");
}

TEST(HelpPageNames, TheLanguagesPageFirstThenEnglish) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(helpPageNames("de"), (Names{"de/index.html", "index.html"}));
    EXPECT_EQ(helpPageNames(""), Names{"index.html"});
    // Only a plain language name becomes a folder name.
    EXPECT_EQ(helpPageNames("../../etc"), Names{"index.html"});
    // Even an underscore rules a name out, so just the English page remains.
    EXPECT_EQ(helpPageNames("de_DE"), Names{"index.html"});
}

}  // namespace
}  // namespace mossbrick
