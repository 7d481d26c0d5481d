#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "common/atomic_file.h"

namespace mossbrick {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("mossbrick-atomic-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(AtomicFileTest, ASaveRemovesTheTemporariesOfKilledSavesOfThatFileOnly) {
    const fs::path file = folder / "options.dat";
    writeBytes(file, "old");
    const std::set<std::string> abandoned = {".options.dat.Ab3xY9", ".options.dat.000000"};
    for (const auto& name : abandoned) writeBytes(folder / name, "half a save");
    // Names that are not a temporary of options.dat, and a link that looks
    // like one: none of them is ours to remove.
    const std::set<std::string> foreign = {".options.dat.abcde",  ".options.dat.ABCDEFG",
                                           ".options.dat.Ab-xY9", ".highscore.dat.Ab3xY9",
                                           "options.dat.Ab3xY9",  ".options.dat.Ab3xY9~"};
    for (const auto& name : foreign) writeBytes(folder / name, "someone else's");
    writeBytes(folder / "precious", "keep me");
    fs::create_symlink("precious", folder / ".options.dat.L1nk00");
    // A save that is still running holds its temporary locked.
    writeBytes(folder / ".options.dat.Busy00", "being written");
    int busy = ::open((folder / ".options.dat.Busy00").c_str(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(flock(busy, LOCK_EX), 0);

    ASSERT_TRUE(writeFileAtomically(file, "new"));
    ::close(busy);

    EXPECT_EQ(readBytes(file), "new");
    std::set<std::string> expected = foreign;
    expected.insert({"options.dat", "precious", ".options.dat.L1nk00", ".options.dat.Busy00"});
    EXPECT_EQ(namesIn(folder), expected);
    EXPECT_EQ(readBytes(folder / "precious"), "keep me");
}

TEST_F(AtomicFileTest, ASymlinkedFileIsWrittenThroughToItsTarget) {
    fs::create_directories(folder / "real");
    fs::create_directories(folder / "game");
    const fs::path target = folder / "real" / "options.dat";
    writeBytes(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link to a relative link: each is resolved from its folder.
    fs::create_symlink("../real/options.dat", folder / "game" / "hop.dat");
    fs::create_symlink("hop.dat", folder / "game" / "options.dat");
    // Left by a save killed before options.dat became a link.
    writeBytes(folder / "game" / ".options.dat.0ld0ne", "half a save");

    ASSERT_TRUE(writeFileAtomically(folder / "game" / "options.dat", "new"));

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "game" / "options.dat")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "game" / "hop.dat")));
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "the replaced file keeps its permissions";
    EXPECT_EQ(namesIn(folder / "real"), std::set<std::string>{"options.dat"});
    EXPECT_EQ(namesIn(folder / "game"), (std::set<std::string>{"options.dat", "hop.dat"}));

    // A link whose target does not exist yet creates the target.
    fs::create_symlink("../real/new.dat", folder / "game" / "new.dat");
    ASSERT_TRUE(writeFileAtomically(folder / "game" / "new.dat", "fresh"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "game" / "new.dat")));
    EXPECT_EQ(readBytes(folder / "real" / "new.dat"), "fresh");

    // A loop of links names no file: the save fails and changes nothing.
    fs::create_symlink("b.dat", folder / "game" / "a.dat");
    fs::create_symlink("a.dat", folder / "game" / "b.dat");
    EXPECT_FALSE(writeFileAtomically(folder / "game" / "a.dat", "lost"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "game" / "a.dat")));
}

// The real fault: saves killed at random moments. The file is always one
// save whole, and the next save leaves nothing but the file.
TEST_F(AtomicFileTest, SavesKilledAnywhereLeaveAWholeFileAndTheNextSaveCleansUp) {
    const fs::path file = folder / "scores.dat";
    const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
    ASSERT_TRUE(writeFileAtomically(file, a));
    for (int round = 0; round < 20; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) writeFileAtomically(file, (round & 1) ? a : b);
        }
        ::usleep(2000 + 1500 * round);
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const std::string now = readBytes(file);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": a mixed file";
    }
    ASSERT_TRUE(writeFileAtomically(file, "last"));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"scores.dat"});
    EXPECT_EQ(readBytes(file), "last");
}

}  // namespace
}  // namespace mossbrick
