/*
 * Checks how openInBrowser starts the browser program, without opening a real one. The fixture
 * puts a script named xdg-open at the front of PATH, and the script leaves its arguments in a file
 * that recorded() waits for. TearDown restores PATH, which belongs to the whole process, and
 * deletes the folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ui/homepage.h"

namespace mossbrick {
namespace {

namespace fs = std::filesystem;

// Puts a fake xdg-open first on PATH that writes its arguments, one a line,
// into a file.
class HomepageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("mossbrick-homepage-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(dir);
        record = dir / "arguments";
        std::ofstream script(dir / "xdg-open");
        // The arguments go to a .tmp file that is then renamed, so the file recorded() polls for
        // is complete once it exists.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
               << record.string() << ".tmp'\nmv '" << record.string() << ".tmp' '"
               << record.string() << "'\n";
        script.close();
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        const char* old = std::getenv("PATH");
        oldPath = old ? old : "";
        // The old PATH stays behind the folder because the script still needs mv.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    // The script may finish after openInBrowser returns, hence the polling. After ten seconds
    // without a file the result is empty.
    std::string recorded() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir, record;
    std::string oldPath;
};

TEST_F(HomepageTest, TheAddressIsOneArgumentNoShellSeesIt) {
    // A shell would split this at the space and run both touch commands.
    const std::string address = "https://example.org/a b;touch pwned $(touch pwned2)";
    ASSERT_TRUE(openInBrowser(address));
    EXPECT_EQ(recorded(), address + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));
}

TEST_F(HomepageTest, NoBrowserProgramIsReportedToTheCaller) {
    fs::remove(dir / "xdg-open");
    // With the old PATH gone, an xdg-open installed on the machine cannot be found either.
    setenv("PATH", dir.c_str(), 1);
    EXPECT_FALSE(openInBrowser(kHomepage));
}

}  // namespace
}  // namespace mossbrick
