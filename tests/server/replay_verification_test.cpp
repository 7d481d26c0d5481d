// The score server's check of an uploaded replay, and forged uploads over
// real HTTP.
#include <gtest/gtest.h>

#include <chrono>

#include "common/text_buffer.h"
#include "highscore/upload_form.h"
#include "server/replay_verification.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/running_server.h"
#include "tests/support/recorded_game.h"

namespace mossbrick::testing {
namespace {

// Checks the verifier directly, without HTTP: one true pair of entry and replay passes, then each
// case spoils one thing and must be refused for that reason.
TEST(ReplayVerification, OnlyTheReplayOfTheUploadedGameVerifiesIt) {
    const RecordedGame game = recordedGame(1, 11);
    const RecordedGame other = recordedGame(1, 12);
    // Were both scores equal, the case with the other game's replay could not count on a score
    // mismatch.
    ASSERT_NE(game.entry.score, other.entry.score) << "two games of one score test nothing";

    // The time is printed for information and not checked, so a slow machine cannot fail the test.
    const auto start = std::chrono::steady_clock::now();
    const ReplayVerdict good = verifyReplay(game.entry, game.file);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(good.verified) << good.refusal;
    std::printf("server replay: %ld ticks in %.2f ms\n", good.ticks,
                std::chrono::duration<double, std::milli>(took).count());

    // One point is the smallest possible forgery, so passing this case takes an exact comparison
    // of scores.
    HighscoreEntry raised = game.entry;
    raised.score += 1;
    HighscoreEntry wider = game.entry;
    wider.pwidth = 2;
    ReplayLimits tight;
    // The limits are set far below what the recorded game needs, so the genuine file is refused
    // for its length or its size alone.
    tight.maxTicks = 100;
    ReplayLimits small;
    small.maxBytes = 64;
    struct Case {
        const char* what;
        // Refers to the entries above instead of copying them, so raised, wider and game must
        // outlive the table.
        const HighscoreEntry& entry;
        std::string file;
        ReplayLimits limits;
        std::string_view reason;
    };
    // The first three cases use intact replay files that do not fit the entry. The next two spoil
    // the file itself, and the last two keep a matching pair but tighten the limits. Empty braces
    // stand for the default limits.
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
        // The reason is searched for as a part of the refusal, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(verdict.refusal.find(c.reason), std::string::npos)
            << c.what << ": " << verdict.refusal;
    }
}

// Builds on gameForm() and adds the replay as a file part, with a file name and a content type;
// the entry and the file need not belong together, which is what the forged uploads use.
httplib::MultipartFormDataItems withReplay(const HighscoreEntry& entry, const std::string& file) {
    httplib::MultipartFormDataItems form = gameForm(entry);
    form.push_back({std::string(kReplayPart), file, "replay.mbreplay", "application/octet-stream"});
    return form;
}

// A real server on a fresh SQLite file, and one recorded game.
class ReplayUploads : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before client(), because a server that did not start has no port to connect
        // to.
        ASSERT_TRUE(server.ok());
        client = std::make_unique<httplib::Client>(server.client());
    }

    // Order matters here: the folder exists before the server opens its database in it, and on
    // destruction the server goes before the folder.
    ScratchFolder folder;
    RunningServer server{"sqlite:" + (folder.path() / "scores.db").string(), testSettings()};
    std::unique_ptr<httplib::Client> client;
    const RecordedGame game = recordedGame(2, 5);
};

TEST_F(ReplayUploads, AForgedScoreIsRefusedAndTheTrueOneStored) {
    // The upload below would prove little if the game itself never sent a replay of this size.
    ASSERT_LT(game.file.size(), kMostReplayBytesSent) << "the game sends replays of this size";

    HighscoreEntry raised = game.entry;
    raised.score += 1;
    const Answer forged = post(*client, withReplay(raised, game.file));
    EXPECT_EQ(forged.status, 400);
    EXPECT_EQ(forged.body, "refused: the replay does not reach the score\n");
    // Only the first 30 bytes of the replay are sent, with the true score: a damaged file is
    // refused rather than stored as an unverified entry.
    const Answer cut = post(*client, withReplay(game.entry, game.file.substr(0, 30)));
    EXPECT_EQ(cut.status, 400);
    // A count that fails gives 99, so it cannot pass for an empty store.
    EXPECT_EQ(server.store().count().value_or(99), 0u);

    // The same game passes after both refusals, so a refused upload does not block the honest one.
    const Answer honest = post(*client, withReplay(game.entry, game.file));
    EXPECT_EQ(honest.status, 200);
    EXPECT_EQ(honest.body, "ok: score saved, its replay verified\n");
    EXPECT_EQ(server.store().count().value_or(99), 1u);
}

// Three sizes around two limits: 16384 bytes for the form and 262144 for the replay.
TEST_F(ReplayUploads, AReplayMayGoBeyondTheFormLimitUpToItsOwn) {
    struct Case {
        const char* what;
        std::size_t replayBytes, paddingBytes;
        int status;
        std::string body;
    };
    // 200 * 1024 is 204800 bytes, within the replay's allowance, so the content decides. 300 *
    // 1024 is 307200 and exceeds it. In the middle case 17000 bytes of padding break the form's
    // limit, and the replay's unused allowance does not help.
    const Case cases[] = {
        // Past 16384 in all, so read only for the replay's allowance, and
        // then refused for what it is.
        {"a large replay", 200 * 1024, 0, 400, "refused: not a Mossbrick replay\n"},
        {"a form past its own limit beside a small replay", 100, 17000, 413,
         "refused: upload larger than 16384 bytes\n"},
        {"a replay past its allowance", 300 * 1024, 0, 413,
         "refused: upload larger than 16384 bytes and a replay of 262144 bytes\n"},
    };
    for (const Case& c : cases) {
        // A run of one letter has the wanted size but is no replay, so even the accepted size ends
        // in a 400.
        httplib::MultipartFormDataItems form =
            withReplay(game.entry, std::string(c.replayBytes, 'r'));
        if (c.paddingBytes) form.push_back({"padding", std::string(c.paddingBytes, 'x'), "", ""});
        const Answer answer = post(*client, form);
        EXPECT_EQ(answer.status, c.status) << c.what;
        EXPECT_EQ(answer.body, c.body) << c.what;
    }
    EXPECT_EQ(server.store().count().value_or(99), 0u);
}

TEST_F(ReplayUploads, ListsMarkVerifiedEntriesAndServeTheirReplays) {
    HighscoreEntry posted = game.entry;  // the same variant, higher, no replay
    writeText(posted.name, "posted");
    // The higher score puts the entry without a replay first, so below index 0 is the unverified
    // one and index 1 the verified one.
    posted.score += 1000;
    ASSERT_EQ(post(*client, withReplay(game.entry, game.file)).status, 200);
    ASSERT_EQ(post(*client, gameForm(posted)).status, 200);
    auto stored = server.store().variantList(variantOf(game.entry), 0);
    ASSERT_TRUE(stored && stored->size() == 2);
    // Both references point into stored, which has to stay unchanged while they are used.
    const StoredEntry& unverified = stored->at(0);
    const StoredEntry& verified = stored->at(1);
    ASSERT_TRUE(verified.verified && !unverified.verified);
    const std::string replayPath = "replays/" + std::to_string(verified.id);

    const std::string lists = "/games/mossbrick/highscores";
    const Answer page = get(*client, lists);
    EXPECT_NE(page.body.find("<td>rec</td>"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("<td><a href=\"" + replayPath + "\">replay</a></td></tr>"),
              std::string::npos)
        << page.body;
    // The unverified entry is listed, but without a link that would lead to a 404.
    EXPECT_EQ(page.body.find("replays/" + std::to_string(unverified.id)), std::string::npos);
    const Answer onlyVerified = get(*client, lists + "?verified=1");
    EXPECT_NE(onlyVerified.body.find("<td>rec</td>"), std::string::npos);
    // The filter has to drop the entry although it has the better score.
    EXPECT_EQ(onlyVerified.body.find("<td>posted</td>"), std::string::npos) << onlyVerified.body;

    const Answer json = get(*client, lists + ".json");
    EXPECT_NE(json.body.find("\"name\":\"posted\",\"score\":" + std::to_string(posted.score)),
              std::string::npos);
    // The closing brace in the pattern ties the flag to this id: it must follow directly and end
    // the object.
    EXPECT_NE(json.body.find("\"id\":" + std::to_string(verified.id) + ",\"verified\":true}"),
              std::string::npos)
        << json.body;
    EXPECT_NE(json.body.find("\"id\":" + std::to_string(unverified.id) + ",\"verified\":false}"),
              std::string::npos);
    const Answer verifiedJson = get(*client, lists + ".json?verified=1");
    EXPECT_NE(verifiedJson.body.find("\"verified\":true"), std::string::npos);
    EXPECT_EQ(verifiedJson.body.find("posted"), std::string::npos) << verifiedJson.body;
    // "1" is accepted above; another value is refused instead of being ignored, which would show
    // an unfiltered list.
    EXPECT_EQ(get(*client, lists + "?verified=yes").status, 400);

    // Uses the client directly because Answer carries no headers, and the content type is checked
    // too.
    auto replay = client->Get("/games/mossbrick/" + replayPath);
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->status, 200);
    EXPECT_EQ(replay->get_header_value("Content-Type"), "application/octet-stream");
    // Compared as a plain truth value so that a failure prints the size and not the binary
    // content.
    EXPECT_TRUE(replay->body == game.file) << replay->body.size() << " bytes";
    // In turn: an entry that exists but has no replay, an unknown id, a negative one, a number
    // with a letter after it, and no id at all. Each must give the same 404.
    for (std::string missing : {std::to_string(unverified.id), std::string("999999"),
                                std::string("-1"), std::string("1x"), std::string("")}) {
        EXPECT_EQ(get(*client, "/games/mossbrick/replays/" + missing).status, 404) << missing;
    }
}

}  // namespace
}  // namespace mossbrick::testing
