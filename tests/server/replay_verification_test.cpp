// The score server's check of an uploaded replay, and forged uploads over
// real HTTP.
#include <gtest/gtest.h>

#include <chrono>

#include "highscore/upload_form.h"
#include "server/replay_verification.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/running_server.h"
#include "tests/support/recorded_game.h"

namespace mossbrick::testing {
namespace {

TEST(ReplayVerification, OnlyTheReplayOfTheUploadedGameVerifiesIt) {
    const RecordedGame game = recordedGame(1, 11);
    const RecordedGame other = recordedGame(1, 12);
    ASSERT_NE(game.entry.score, other.entry.score) << "two games of one score test nothing";

    const auto start = std::chrono::steady_clock::now();
    const ReplayVerdict good = verifyReplay(game.entry, game.file);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(good.verified) << good.refusal;
    std::printf("server replay: %ld ticks in %.2f ms\n", good.ticks,
                std::chrono::duration<double, std::milli>(took).count());

    HighscoreEntry raised = game.entry;
    raised.score += 1;
    HighscoreEntry wider = game.entry;
    wider.pwidth = 2;
    ReplayLimits tight;
    tight.maxTicks = 100;
    ReplayLimits small;
    small.maxBytes = 64;
    struct Case {
        const char* what;
        const HighscoreEntry& entry;
        std::string file;
        ReplayLimits limits;
        std::string_view reason;
    };
    const Case cases[] = {
        {"score raised by one", raised, game.file, {}, kReplayMismatch},
        {"another variant", wider, game.file, {}, kReplayMismatch},
        {"another game's replay", game.entry, other.file, {}, kReplayMismatch},
        {"truncated", game.entry, game.file.substr(0, game.file.size() - 7), {}, "checksum"},
        {"not a replay", game.entry, "score=99999", {}, "not a Mossbrick replay"},
        {"too long to check", game.entry, game.file, tight, "too long to check"},
        {"too large", game.entry, game.file, small, "larger than 64 bytes"},
    };
    for (const Case& c : cases) {
        const ReplayVerdict verdict = verifyReplay(c.entry, c.file, c.limits);
        EXPECT_FALSE(verdict.verified) << c.what;
        EXPECT_NE(verdict.refusal.find(c.reason), std::string::npos)
            << c.what << ": " << verdict.refusal;
    }
}

httplib::MultipartFormDataItems withReplay(const HighscoreEntry& entry, const std::string& file) {
    httplib::MultipartFormDataItems form = gameForm(entry);
    form.push_back({std::string(kReplayPart), file, "replay.mbreplay", "application/octet-stream"});
    return form;
}

TEST(ReplayUploads, AForgedScoreIsRefusedAndTheTrueOneStored) {
    ScratchFolder folder;
    RunningServer server("sqlite:" + (folder.path() / "scores.db").string(), testSettings());
    ASSERT_TRUE(server.ok());
    httplib::Client client = server.client();
    const RecordedGame game = recordedGame(2, 5);
    ASSERT_LT(game.file.size(), kMostReplayBytesSent) << "the game sends replays of this size";

    HighscoreEntry raised = game.entry;
    raised.score += 1;
    const Answer forged = post(client, withReplay(raised, game.file));
    EXPECT_EQ(forged.status, 400);
    EXPECT_EQ(forged.body, "refused: the replay does not reach the score\n");
    const Answer cut = post(client, withReplay(game.entry, game.file.substr(0, 30)));
    EXPECT_EQ(cut.status, 400);
    EXPECT_EQ(server.store().count().value_or(99), 0u);

    const Answer honest = post(client, withReplay(game.entry, game.file));
    EXPECT_EQ(honest.status, 200);
    EXPECT_EQ(honest.body, "ok: score saved, its replay verified\n");
    EXPECT_EQ(server.store().count().value_or(99), 1u);
}

}  // namespace
}  // namespace mossbrick::testing
