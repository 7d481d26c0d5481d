// The game's own upload client posting to a real score server on 127.0.0.1:
// the entry arrives with every field and is listed, escaped, in both lists,
// and a recorded game's replay goes with it and verifies it.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/log.h"
#include "common/text_buffer.h"
#include "game/replay/replay_file.h"
#include "highscore/replay_names.h"
#include "highscore_ui/score_upload.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/entries.h"
#include "tests/server/running_server.h"
#include "tests/support/recorded_game.h"

namespace mossbrick::testing {
namespace {

// Holds a score server on a scratch database and the address the game's client posts to. Tests
// call start themselves because each picks its own settings. folder_ is declared before server_,
// so the server is destroyed first, while the folder of its database still exists.
class GameUploadTest : public ::testing::Test {
  protected:
    void start(ServerSettings settings) {
        server_ = std::make_unique<RunningServer>(
            "sqlite:" + (folder_.path() / "scores.db").string(), settings);
        ASSERT_TRUE(server_->ok());
        // Built only once the server is up, because the port is known only then.
        target_.url = "http://127.0.0.1:" + std::to_string(server_->port()) +
                      "/games/mossbrick/savescore.php";
    }

    ScratchFolder folder_;
    std::unique_ptr<RunningServer> server_;
    ScoreServer target_;
};

TEST_F(GameUploadTest, EntryArrivesWithEveryFieldAndIsListedEscaped) {
    start(testSettings());
    // The five variant numbers are style, length, tile style, pwidth and pheight, and the query
    // string further down must name the same ones to find the entry. The name holds characters
    // that HTML and JSON must escape, and the score is negative so that a lost sign shows.
    HighscoreEntry entry = makeEntry("<script>&", -250, {3, 3, 2, 0, 2});
    writeText(entry.email, "zoë@example.org");
    writeText(entry.link, "http://example.org/?a=1&b=\"2\"");
    writeText(entry.avatar, "");  // empty optional texts are sent as empty fields
    entry.year = 2026;
    entry.month = 12;
    entry.day = 20;
    entry.hour = 23;
    entry.minute = 59;

    LogCapture log;
    EXPECT_EQ(uploadScore(entry, target_), 0);
    EXPECT_NE(log.console().find("score upload result:0"), std::string::npos) << log.console();

    auto stored = server_->store().variantList(variantOf(entry), 0);
    // The list may be absent as well as empty; both must be ruled out before front() is used.
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_EQ(describe(stored->front()), describe(entry));

    httplib::Client client = server_->client();
    std::string variant = "game_style=3&game_length=3&tile_style=2&pwidth=0&pheight=2";
    // The entry must appear both in the list of its own variant and in the list of all rows.
    for (std::string path : {"/games/mossbrick/highscores?" + variant,
                             std::string("/games/mossbrick/highscores?rows=all")}) {
        Answer page = get(client, path);
        EXPECT_EQ(page.status, 200);
        EXPECT_NE(page.body.find("<td>&lt;script&gt;&amp;</td>\n<td align=\"right\">-250</td>"
                                 "\n<td align=\"center\">20.12.2026 23:59</td>"),
                  std::string::npos)
            << page.body;
        // The match above proves one escaped cell; this one rules out the raw tag anywhere on the
        // page.
        EXPECT_EQ(page.body.find("<script>"), std::string::npos);
    }
    Answer json = get(client, "/games/mossbrick/highscores.json?" + variant);
    // The id is 1 because the database is new, and verified is false because this test puts no
    // replay in place.
    EXPECT_NE(json.body.find("{\"place\":1,\"name\":\"\\u003cscript\\u003e\\u0026\",\"score\":-250,"
                             "\"year\":2026,\"month\":12,\"day\":20,\"hour\":23,\"minute\":59,"
                             "\"id\":1,\"verified\":false}"),
              std::string::npos)
        << json.body;

    // Pressing upload again stores nothing new.
    EXPECT_EQ(uploadScore(entry, target_), 0);
    // The repeat is reported to the game as a success, yet the count stays at one.
    EXPECT_EQ(server_->store().count(), 1u);
}

TEST_F(GameUploadTest, ARefusalReachesTheGamesLogWithItsReason) {
    ServerSettings settings = testSettings();
    // The first upload uses up the whole allowance, so the second is refused within the same
    // minute.
    settings.uploadsPerMinute = 1;
    start(settings);
    EXPECT_EQ(uploadScore(makeEntry("first", 1), target_), 0);
    // The capture starts after the accepted upload, so what it holds comes from the refused one.
    LogCapture log;
    EXPECT_NE(uploadScore(makeEntry("second", 2), target_), 0);
    EXPECT_NE(log.console().find("too many uploads from this address"), std::string::npos)
        << log.console();
    EXPECT_EQ(server_->store().count(), 1u);
}

// The game keeps an entry's replay where the client looks for it: the
// replays folder of the player's folder, which is the working folder.
class RecordedGameUploadTest : public GameUploadTest {
  protected:
    void SetUp() override {
        start(testSettings());
        // The old working folder is noted before the change so that TearDown can go back. The
        // change must come before the replay folder is created, as kReplayFolder is a relative
        // path and would otherwise land in the old folder.
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
        std::filesystem::create_directories(kReplayFolder);
        ASSERT_TRUE(writeReplayFile(kReplayFolder / replayFileName(game_.entry), game_.replay));
    }
    // Runs before the members are destroyed, so the process has left the scratch folder by the
    // time folder_ goes, and later tests find the working folder they expect.
    void TearDown() override { std::filesystem::current_path(previousFolder_); }

    const RecordedGame game_ = recordedGame(1, 23);
    std::filesystem::path previousFolder_;
};

TEST_F(RecordedGameUploadTest, TheGamesReplayGoesWithItsEntryAndVerifiesIt) {
    LogCapture log;
    EXPECT_EQ(uploadScore(game_.entry, target_), 0);
    EXPECT_NE(log.console().find("score upload result:0"), std::string::npos) << log.console();
    EXPECT_NE(log.console().find("its replay verified"), std::string::npos) << log.console();

    auto stored = server_->store().variantList(variantOf(game_.entry), 0);
    ASSERT_TRUE(stored && stored->size() == 1);
    EXPECT_TRUE(stored->front().verified);
    // The id is taken from the store, and both the JSON list and the replay's address must use it.
    const std::string id = std::to_string(stored->front().id);

    httplib::Client client = server_->client();
    const Answer json = get(client, "/games/mossbrick/highscores.json?verified=1");
    EXPECT_NE(json.body.find("\"name\":\"rec\",\"score\":" + std::to_string(game_.entry.score)),
              std::string::npos)
        << json.body;
    EXPECT_NE(json.body.find("\"id\":" + id + ",\"verified\":true}"), std::string::npos)
        << json.body;
    const Answer replay = get(client, "/games/mossbrick/replays/" + id);
    EXPECT_EQ(replay.status, 200);
    // Compared inside EXPECT_TRUE so that a mismatch prints the size and not the binary contents.
    EXPECT_TRUE(replay.body == readBytes(kReplayFolder / replayFileName(game_.entry)))
        << replay.body.size() << " bytes";
}

TEST_F(RecordedGameUploadTest, AScoreAboveItsReplayIsRefusedAndNothingStored) {
    HighscoreEntry raised = game_.entry;
    // One point too many is the smallest possible excess, so the score must be checked exactly
    // against the replay. The file name has to change with the score too, since copy_file fails
    // when its target already exists.
    raised.score += 1;
    // The forged entry's replay file is the honest game's, under its name.
    std::filesystem::copy_file(kReplayFolder / replayFileName(game_.entry),
                               kReplayFolder / replayFileName(raised));
    LogCapture log;
    EXPECT_NE(uploadScore(raised, target_), 0);
    EXPECT_EQ(log.console().find("score upload result:0"), std::string::npos) << log.console();
    EXPECT_NE(log.console().find("the replay does not reach the score"), std::string::npos)
        << log.console();
    // A refused replay must not leave the entry behind as an unverified one either.
    EXPECT_EQ(server_->store().count(), 0u);
}

}  // namespace
}  // namespace mossbrick::testing
