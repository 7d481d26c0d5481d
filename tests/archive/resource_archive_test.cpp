// The archive reader over ZIPs made by the test, placed behind a prefix of
// other bytes the way the game's ZIP sits behind its executable; damaged
// and crafted ones are refused quickly, with one clear line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "archive/resource_archive.h"
#include "common/log.h"
#include "tests/support/archive_fixture.h"

namespace mossbrick {
namespace {

using testing::ArchiveFixture;
using testing::slurp;
using testing::smallPng;
using testing::ZipWriter;

// The result has as many entries as asked for, whatever the text holds: extra lines are dropped
// and missing ones become empty strings. Only a line feed separates, so an empty line still takes
// up a slot and later entries keep their positions.
TEST(ListFile, SplitsIntoExactlyTheRequestedSlots) {
    struct Case {
        const char* name;
        std::string text;
        int count;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"last line without line feed", "a.wav\nb.wav", 2, {"a.wav", "b.wav"}},
        {"fewer lines than slots", "a\nb\n", 4, {"a", "b", "", ""}},
        {"empty line keeps its slot", "a\n\nc\n", 3, {"a", "", "c"}},
        {"more lines than slots", "a\nb\nc\n", 2, {"a", "b"}},
        {"carriage returns stay", "a\r\nb\r\n", 2, {"a\r", "b\r"}},
        {"empty text", "", 2, {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitListFile(c.text, c.count), c.expected) << c.name;
}

// Leading slashes, one or several, do not change which member is found.
TEST_F(ArchiveFixture, ReadsMembersWithOrWithoutLeadingSlashes) {
    ZipWriter zip;
    zip.add("data/textures.dat", "one\ntwo\n");
    ResourceArchive& archive = open(zip);
    for (const char* path : {"data/textures.dat", "/data/textures.dat", "///data/textures.dat"}) {
        std::string bytes;
        EXPECT_TRUE(archive.readFile(path, bytes)) << path;
        EXPECT_EQ(bytes, "one\ntwo\n") << path;
    }
    // A failed read leaves the caller's string as it was, so a default put there beforehand
    // survives.
    std::string untouched = "keep";
    EXPECT_FALSE(archive.readFile("data/missing.dat", untouched));
    EXPECT_EQ(untouched, "keep");
    EXPECT_FALSE(archive.readListFile("data/missing.dat", 7).has_value());
}

// The carriage return stays part of the entry, so the path built from it ends in one and matches
// no member, although the same name without it does. The text ends after its second line feed,
// which leaves the third slot empty.
TEST_F(ArchiveFixture, CrlfListEntriesNameNoMember) {
    ZipWriter zip;
    zip.add("data/sounds.dat", "wav/rotate.wav\r\nwav/drop1.wav\r\n");
    zip.add("data/wav/rotate.wav", "RIFF");
    ResourceArchive& archive = open(zip);
    const auto entries = archive.readListFile("data/sounds.dat", 3);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[0], "wav/rotate.wav\r");
    EXPECT_EQ((*entries)[2], "");
    std::string bytes;
    EXPECT_FALSE(archive.readFile("data/" + (*entries)[0], bytes));
    EXPECT_TRUE(archive.readFile("data/wav/rotate.wav", bytes));
}

TEST_F(ArchiveFixture, ShortReadIsAFailure) {
    ZipWriter zip;
    zip.add("data/whole.txt", "complete");
    // The member holds 14 bytes but claims 5000. A partial result must not reach the caller, and
    // the intact member beside it must still be readable afterwards.
    zip.addTruncated("data/cut.jpg", "only the start", 5000);
    ResourceArchive& archive = open(zip);
    std::string bytes = "before";
    EXPECT_FALSE(archive.readFile("data/cut.jpg", bytes));
    EXPECT_EQ(bytes, "before");
    EXPECT_FALSE(archive.loadRgbaImage("data/cut.jpg").has_value());
    EXPECT_TRUE(archive.readFile("data/whole.txt", bytes));
}

TEST_F(ArchiveFixture, DecodesImagesToRgbaBytesTopRowFirst) {
    ZipWriter zip;
    zip.add("data/small.png", smallPng());
    ResourceArchive& archive = open(zip);
    const std::optional<RgbaPicture> picture = archive.loadRgbaImage("/data/small.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
    // Four bytes per pixel in the order red, green, blue, alpha: the top row is red then green,
    // the bottom row blue then a pixel with alpha 128. That last one shows that colours are not
    // multiplied by alpha, as 10, 20, 30 come through unchanged.
    EXPECT_EQ(std::vector<int>(picture->rgba.begin(), picture->rgba.end()),
              (std::vector<int>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 128}));
}

// The member itself can be read; it is the decoding that fails, and the caller sees the same empty
// result as for a missing picture.
TEST_F(ArchiveFixture, UndecodableImageIsNoPicture) {
    ZipWriter zip;
    zip.add("data/snail_speed.jpg", "this is not a picture at all");
    ResourceArchive& archive = open(zip);
    EXPECT_FALSE(archive.loadRgbaImage("data/snail_speed.jpg").has_value());
}

TEST_F(ArchiveFixture, XmlThatDoesNotParseWritesOneErrorLine) {
    ZipWriter zip;
    zip.add("data/good.xml", "<skybox><image file=\"a.jpg\"/></skybox>");
    // The image element is never closed, so the closing skybox tag does not match it and parsing
    // fails.
    zip.add("data/bad.xml", "<skybox><image file=\"a.jpg\"></skybox>");
    ResourceArchive& archive = open(zip);
    LogCapture log;

    tinyxml2::XMLDocument good;
    EXPECT_TRUE(archive.loadXmlDocument("data/good.xml", good));
    EXPECT_STREQ(good.FirstChildElement("skybox")->FirstChildElement("image")->Attribute("file"),
                 "a.jpg");
    EXPECT_EQ(log.console(), "");

    // A missing member is reported by the return value alone. The console has to be checked here,
    // before the malformed document writes its line to the same capture.
    tinyxml2::XMLDocument missing;
    EXPECT_FALSE(archive.loadXmlDocument("data/none.xml", missing));
    EXPECT_EQ(log.console(), "");

    tinyxml2::XMLDocument bad;
    EXPECT_FALSE(archive.loadXmlDocument("data/bad.xml", bad));
    const std::string line = log.console();
    EXPECT_EQ(line.rfind("Error in : ", 0), 0u) << line;
    EXPECT_NE(line.find("Error=XML_ERROR"), std::string::npos) << line;
    // Exactly one line feed, and that one at the end, means the report is a single complete line.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(line.back(), '\n');
}

// Constructing an archive on a path that does not exist is allowed; each kind of read then fails
// through its normal return value.
TEST_F(ArchiveFixture, MissingArchiveReadsNothing) {
    archive_ = std::make_unique<ResourceArchive>("archive_tests", "/nonexistent/mossbrick");
    std::string bytes;
    EXPECT_FALSE(archive_->readFile("data/textures.dat", bytes));
    EXPECT_FALSE(archive_->readListFile("data/textures.dat", 7).has_value());
    EXPECT_FALSE(archive_->loadRgbaImage("data/mossbrick_splashscreen.jpg").has_value());
}

// A FIFO in the archive's place hung the start in the mount; a device would
// feed it without end. Each is one line, and the game goes on without data.
TEST_F(ArchiveFixture, AnArchiveThatIsNoRegularFileIsOneLineAndNoMount) {
    // The FIFO takes the path where the fixture would otherwise put its ZIP, so nothing may exist
    // there yet or mkfifo fails. No process writes to it, so a plain blocking open for reading
    // would wait for ever.
    ASSERT_EQ(::mkfifo(path_.c_str(), 0644), 0);
    const struct {
        std::string path, reason;
    } cases[] = {{path_, "is a FIFO, not a file"}, {"/dev/zero", "is a device, not a file"}};
    for (const auto& c : cases) {
        LogCapture log;
        archive_ = std::make_unique<ResourceArchive>("archive_tests", c.path);
        // The whole log is compared, so a second message would fail the test too. The line feed
        // comes first in this message, not last.
        EXPECT_EQ(log.error(),
                  "\n " + c.path + ": " + c.reason + "; the game runs without its data.");
        std::string bytes;
        EXPECT_FALSE(archive_->readFile("data/textures.dat", bytes));
        // Assigning a new archive would construct it while the old one still exists; the reset
        // makes sure that the first is gone before the next pass builds its own.
        archive_.reset();
    }
}

TEST_F(ArchiveFixture, OwnExecutableIsTheFirstArgumentOnlyWhenItNamesAFile) {
    // The temporary stream closes at the end of the statement, so the file exists with its
    // contents before its path is looked up.
    std::ofstream(path_) << "program";
    EXPECT_EQ(ownExecutablePath(path_.c_str()), path_);
    EXPECT_EQ(ownExecutablePath("mossbrick_not_here"), "/proc/self/exe");  // started through PATH
    EXPECT_EQ(ownExecutablePath(nullptr), "/proc/self/exe");
    EXPECT_EQ(ownExecutablePath("/tmp"), "/proc/self/exe");  // a folder is no program
}

// Counts line feeds, not stretches of text: a message that begins with its line feed and has none
// at the end still counts as one line.
int lines(const std::string& log) {
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

// A symbolic link whose target has a component starting with a dot made
// PhysicsFS loop for ever in the first look-up of the member; the game hung
// at start-up with no window and no message.
TEST_F(ArchiveFixture, ADirectoryWithSymbolicLinksIsRefusedAtMountWithOneLine) {
    // Two targets begin with a dot and the third names an ordinary member of the same ZIP. All
    // three are refused alike, so the refusal rests on the link being there and not on where it
    // points.
    for (const char* target : {"data/.x", "data/..x", "data/sounds.dat"}) {
        SCOPED_TRACE(target);
        ZipWriter zip;
        zip.add("data/sounds.dat", "wav/rotate.wav\n");
        zip.addSymlink("data/textures.dat", target);
        LogCapture log;
        // Taken before the archive is opened, so that the limit of five seconds covers the mount
        // as well as both reads.
        const auto start = std::chrono::steady_clock::now();
        ResourceArchive& archive = open(zip);
        std::string bytes;
        EXPECT_FALSE(archive.readFile("data/textures.dat", bytes));
        EXPECT_FALSE(archive.readFile("data/sounds.dat", bytes)) << "nothing of it is used";
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(lines(log.error()), 1) << log.error();
        EXPECT_NE(log.error().find("is damaged (it holds a symbolic link, \"data/textures.dat\"); "
                                   "the game runs without its data."),
                  std::string::npos)
            << log.error();
        archive_.reset();
    }
}

// readFile used to allocate and zero the claimed length before reading: a
// member claiming 4 GB took 4 GB or ended the game with std::bad_alloc.
TEST_F(ArchiveFixture, AClaimedSizeIsNotBelievedBeforeTheBytesArrive) {
    // Both members hold 14 bytes. The claim of 0xfffffff0, or 4294967280 bytes, is turned down
    // with a log line; the claim of 150000 passes that check, and the read fails because the bytes
    // run out.
    struct Case {
        std::uint32_t claimed;
        bool logged;  // beyond what the archive can hold
    };
    for (Case c : {Case{0xfffffff0u, true}, Case{150000, false}}) {
        SCOPED_TRACE(c.claimed);
        ZipWriter zip;
        zip.add("data/sounds.dat", "wav/rotate.wav\n");
        zip.addTruncated("data/huge.jpg", "fourteen bytes", c.claimed);
        LogCapture log;
        ResourceArchive& archive = open(zip);
        std::string bytes = "before";
        EXPECT_FALSE(archive.readFile("data/huge.jpg", bytes));
        EXPECT_EQ(bytes, "before");
        EXPECT_FALSE(archive.loadRgbaImage("data/huge.jpg").has_value());
        // Comparing the result of the search with the flag checks both directions at once: the
        // line must be there for the first case and absent for the second.
        EXPECT_EQ(log.error().find("claims " + std::to_string(c.claimed) +
                                   " bytes, more than the "
                                   "archive can hold; not read.") != std::string::npos,
                  c.logged)
            << log.error();
        EXPECT_TRUE(archive.readFile("data/sounds.dat", bytes)) << "the other members stay";
        archive_.reset();
    }
}

}  // namespace
}  // namespace mossbrick
