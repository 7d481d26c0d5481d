// The player's language changes the shown texts only: numbers keep the "C"
// form in every locale, so the files the game writes stay as they are.
#include "common/translation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace mossbrick {
namespace {

namespace fs = std::filesystem;

// A German locale made for the test alone with localedef, in a folder of
// its own (LOCPATH), so the test needs no locale package on the machine.
class GermanLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("mossbrick-locale-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        const std::string command = "localedef -f UTF-8 -i de_DE " +
                                    (folder_ / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !fs::exists(folder_ / "de_DE.UTF-8"))
            GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
        setenv("LOCPATH", folder_.c_str(), 1);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        unsetenv("LC_ALL");
        unsetenv("LOCPATH");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(GermanLocale, MessagesFollowTheDesktopAndNumbersStayInC) {
    startTranslations("/proc/self/exe");
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "de_DE.UTF-8");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[32];
    std::snprintf(text, sizeof text, "%g %.2f", 0.5, 1.25);
    EXPECT_STREQ(text, "0.5 1.25");
    EXPECT_DOUBLE_EQ(std::strtod("0.75", nullptr), 0.75);
    // The same locale without the numeric reset writes a comma: the check
    // above can fail.
    std::setlocale(LC_NUMERIC, "");
    std::snprintf(text, sizeof text, "%g", 0.5);
    EXPECT_STREQ(text, "0,5");
}

TEST(Translation, WithoutACatalogueTheEnglishTextComesBackUnchanged) {
    setenv("LANGUAGE", "xx", 1);
    startTranslations("/proc/self/exe");
    const char* english = "start game";
    EXPECT_EQ(tr(english), english);
    EXPECT_EQ(trContext("button", english), english);
    EXPECT_EQ(catalogueLanguage(), "");
    EXPECT_EQ(tr(""), std::string());
    unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C");
}

TEST(Translation, TheBuildFolderCataloguesAreFoundBesideTheProgram) {
    const fs::path folder =
        fs::temp_directory_path() / ("mossbrick-beside-" + std::to_string(getpid()));
    fs::create_directories(folder / "locale");
    EXPECT_EQ(catalogueFolder(folder / "mossbrick"), fs::canonical(folder) / "locale");
    fs::remove_all(folder / "locale");
    EXPECT_NE(catalogueFolder(folder / "mossbrick"), fs::canonical(folder) / "locale");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace mossbrick
