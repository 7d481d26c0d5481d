// The upload against real servers on 127.0.0.1: one that stores what it
// receives, one that refuses or redirects, and one that accepts the
// connection but never answers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/log.h"
#include "highscore/upload_form.h"
#include "highscore_ui/score_upload.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/highscore_ui/score_servers.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

HighscoreEntry sampleEntry() {
    HighscoreEntry entry = makeEntry("<b>&", 4711, {1, 2, 0, 3, 1});
    writeText(entry.link, "https://example.org/me");
    return entry;
}

TEST(ScoreUpload, PostsTheEighteenFieldsInOrderAndLogsTheResult) {
    RecordingServer server(200, "stored as entry 12\nsecond line");
    LogCapture logs;
    ScoreServer target;
    target.url = server.url();

    EXPECT_EQ(uploadScore(sampleEntry(), target), 0);
    EXPECT_EQ(server.contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    const std::string mc = std::to_string(uploadCheckNumber(4711, 4, 9, 5));
    EXPECT_EQ(server.fields, (Fields{{"name", "<b>&"},
                                     {"email", ""},
                                     {"avatar", ""},
                                     {"link", "https://example.org/me"},
                                     {"game_style", "1"},
                                     {"game_length", "2"},
                                     {"tile_style", "0"},
                                     {"pheight", "1"},
                                     {"pwidth", "3"},
                                     {"mc", mc},
                                     {"year", "2004"},
                                     {"month", "7"},
                                     {"day", "3"},
                                     {"hour", "9"},
                                     {"minute", "5"},
                                     {"score", "4711"},
                                     {"version", "0.6"},
                                     {"submit", "send"}}));
    // Only the reply's first line is logged; nothing goes out unread.
    EXPECT_EQ(logs.console(), "\nscore upload result:0\nscore server replied: stored as entry 12");
}

TEST(ScoreUpload, ARefusalIsAFailureWithTheServersReasonCutTo200Characters) {
    RecordingServer server(400, "bad check number " + std::string(300, '!'));
    LogCapture logs;
    ScoreServer target;
    target.url = server.url();

    EXPECT_EQ(uploadScore(sampleEntry(), target), 22);  // the HTTP error code of libcurl
    const std::string reason = ("bad check number " + std::string(300, '!')).substr(0, 200);
    EXPECT_EQ(logs.console(), "\nscore upload result:22\nscore server replied: " + reason);
}

TEST(ScoreUpload, AServerThatNeverAnswersEndsAtTheTimeOut) {
    SilentServer server;
    LogCapture logs;
    ScoreServer target;
    target.url = server.url();
    target.totalTimeoutMs = 300;
    EXPECT_EQ(uploadScore(sampleEntry(), target), 28);  // libcurl's time-out code
    EXPECT_EQ(logs.console(), "\nscore upload result:28");
}

// A redirect stored nothing: it is a failure, and the score is not sent on.
// The reply line is the server's text and may hold anything: ESC sequences
// and BELs are replaced before they reach the player's terminal.
TEST(ScoreUpload, ARedirectIsAFailureAndTheReplyLosesItsControlCharacters) {
    RecordingServer target(200, "stored");
    RecordingServer server(302, "moved \x1b[31mhere\a\x7f\tnow\nsecond line", target.url());
    LogCapture logs;
    ScoreServer redirected;
    redirected.url = server.url();

    EXPECT_EQ(uploadScore(sampleEntry(), redirected), 22);
    EXPECT_EQ(logs.console(),
              "\nscore upload result:22\nscore server redirected the upload (HTTP 302); the "
              "score was not stored\nscore server replied: moved ?[31mhere???now");
    EXPECT_TRUE(target.fields.empty()) << "the upload followed the redirect";
}

// The quit during an upload: the stop ends it at once, mid-transfer or
// before it began, with libcurl's "aborted" code and nothing logged.
TEST(ScoreUpload, AStopEndsTheUploadWithTheAbortedCode) {
    SilentServer server;
    ScoreServer target;
    target.url = server.url();  // the default 30 s time-out: only the stop ends it
    LogCapture logs;
    for (const bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "stopped before it began" : "stopped while waiting");
        UploadStop stop;
        if (stopFirst) stop.stop();
        UploadOutcome outcome;
        std::thread upload([&] { outcome = sendScore(sampleEntry(), target, &stop); });
        if (!stopFirst) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            stop.stop();
        }
        upload.join();
        EXPECT_EQ(outcome.code, kUploadStopped);
        EXPECT_EQ(outcome.reply, "");
    }
    EXPECT_EQ(logs.console(), "");
}

TEST(ScoreUpload, NoServerIsANonZeroResult) {
    LogCapture logs;
    ScoreServer target;
    target.url = "http://127.0.0.1:1/games/mossbrick/savescore.php";  // nothing listens on port 1
    EXPECT_EQ(uploadScore(sampleEntry(), target), 7);                 // could not connect
    // Anything but plain web transfers is refused before it starts.
    target.url = "file:///etc/passwd";
    EXPECT_NE(uploadScore(sampleEntry(), target), 0);
}

TEST(ScoreUpload, TheAddressComesFromTheEnvironmentWithOurDefaults) {
    ::unsetenv(kScoreUrlVariable);
    ScoreServer fallback = scoreServerFromEnvironment();
    EXPECT_EQ(fallback.url, "http://127.0.0.1:8642/games/mossbrick/savescore.php");
    EXPECT_EQ(fallback.connectTimeoutMs, 10000);
    EXPECT_EQ(fallback.totalTimeoutMs, 30000);
    ::setenv(kScoreUrlVariable, "http://scores.example.org/games/mossbrick/savescore.php", 1);
    EXPECT_EQ(scoreServerFromEnvironment().url,
              "http://scores.example.org/games/mossbrick/savescore.php");
    ::setenv(kScoreUrlVariable, "", 1);
    EXPECT_EQ(scoreServerFromEnvironment().url, fallback.url);
    ::unsetenv(kScoreUrlVariable);
}

}  // namespace
}  // namespace mossbrick
