/*
 * Checks how a path is sorted before its bytes are used: read, missing, or unreadable with a
 * reason. Each test works in a scratch folder of its own and gives every path to both
 * readRegularFile and checkRegularFile, which must agree on the state. The last test also hands
 * its result to unreadableFileLine, which pins the exact wording of the message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/checked_file.h"
#include "tests/support/as_ordinary_user.h"

namespace mossbrick {
namespace {

namespace fs = std::filesystem;
using State = CheckedFile::State;

class CheckedFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart; the remove_all below clears
        // what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() /
                 ("mossbrick-checked-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The ordinary user of the permission case must reach the file.
        fs::permissions(folder, fs::perms::all);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(CheckedFileTest, ARegularFileIsReadWholeAndAMissingOneIsMissing) {
    std::string bytes(200 * 1024, 'x');  // more than one piece of the read loop
    // A NUL at the front and a different last byte expose a read that stops at the first NUL or
    // loses the tail.
    bytes[0] = '\0';
    bytes.back() = 'y';
    std::ofstream(folder / "scores", std::ios::binary) << bytes;

    const CheckedFile read = readRegularFile(folder / "scores");
    EXPECT_EQ(read.state, State::kRead);
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(read.reason, "");
    EXPECT_EQ(checkRegularFile(folder / "scores").state, State::kRead);

    EXPECT_EQ(readRegularFile(folder / "absent").state, State::kMissing);
    EXPECT_EQ(checkRegularFile(folder / "absent").state, State::kMissing);
}

// Each of these once threw out of a loader or hung the start on a FIFO with
// no writer.
TEST_F(CheckedFileTest, EveryOtherKindOfFileIsUnreadableWithItsReason) {
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    const struct {
        fs::path file;
        std::string reason;
    } cases[] = {
        {folder / "folder", "is a folder, not a file"},
        {folder / "fifo", "is a FIFO, not a file"},
        {"/dev/null", "is a device, not a file"},
        {folder / "scores" / "below a missing folder", ""},  // missing, not unreadable
    };
    for (const auto& c : cases) {
        for (const CheckedFile& check : {readRegularFile(c.file), checkRegularFile(c.file)}) {
            // An empty reason stands for the missing case: this test never creates "scores", so
            // the path below it must give kMissing and no reason.
            EXPECT_EQ(check.state, c.reason.empty() ? State::kMissing : State::kUnreadable)
                << c.file;
            EXPECT_EQ(check.reason, c.reason) << c.file;
            EXPECT_EQ(check.bytes, "") << c.file;
        }
    }
}

TEST_F(CheckedFileTest, AFileThePlayerMayNotReadIsUnreadableNotMissing) {
    const fs::path file = folder / "scores";
    std::ofstream(file) << "the player's scores";
    fs::permissions(file, fs::perms::none);
    // Mode 000 does not stop root, so the reads go through passesAsOrdinaryUser, and the lambda
    // folds all its checks into one bool.
    const bool refused = testing::passesAsOrdinaryUser([&] {
        const CheckedFile read = readRegularFile(file);
        const CheckedFile checked = checkRegularFile(file);
        return read.state == State::kUnreadable && read.reason == "Permission denied" &&
               checked.state == State::kUnreadable &&
               unreadableFileLine(file, read, "keeping the defaults") ==
                   "\n " + file.string() + ": Permission denied; keeping the defaults";
    });
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace mossbrick
