// Uploads beside the main loop, against servers on 127.0.0.1: the outcome
// is logged when the loop collects it, the status line follows it, a quit
// stops an upload that would otherwise wait for its time-out, and without a
// usable libcurl an upload fails like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "common/log.h"
#include "highscore_ui/background_uploads.h"
#include "highscore_ui/curl_library.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/highscore_ui/score_servers.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

ScoreServer at(const std::string& url) {
    ScoreServer server;
    server.url = url;
    return server;
}

// Collects until nothing runs, as the main loop would once a pass.
void collectUntilDone(BackgroundUploads& uploads, ClockMs now) {
    while (uploads.running()) {
        uploads.collectFinished(now);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST(BackgroundUploads, OutcomesAreLoggedInStartOrderWhenCollected) {
    RecordingServer stores(200, "stored");
    RecordingServer refuses(400, "bad check number");
    LogCapture logs;
    BackgroundUploads uploads;
    EXPECT_EQ(uploads.statusNote(0), "");

    uploads.start(makeEntry("first", 1), at(stores.url()));
    uploads.start(makeEntry("second", 2), at(refuses.url()));
    EXPECT_TRUE(uploads.running());
    EXPECT_EQ(uploads.statusNote(0), "uploading the score...");
    collectUntilDone(uploads, 1000);

    EXPECT_EQ(logs.console(),
              "\nscore upload result:0\nscore server replied: stored"
              "\nscore upload result:22\nscore server replied: bad check number");
    ASSERT_EQ(stores.fields.size(), 18u);
    EXPECT_EQ(stores.fields[0], (std::pair<std::string, std::string>{"name", "first"}));
    // The last outcome stays in the status line for ten seconds.
    EXPECT_EQ(uploads.statusNote(1000), "score upload failed (22)");
    EXPECT_EQ(uploads.statusNote(11000), "score upload failed (22)");
    EXPECT_EQ(uploads.statusNote(11001), "");

    uploads.start(makeEntry("third", 3), at(stores.url()));
    collectUntilDone(uploads, 20000);
    EXPECT_EQ(uploads.statusNote(20000), "score uploaded");
}

// A server that never answers would hold the upload for its 30 s time-out;
// the quit stops it at once and logs it with the others.
TEST(BackgroundUploads, AQuitStopsARunningUploadAndLogsIt) {
    SilentServer silent;
    LogCapture logs;
    BackgroundUploads uploads;
    uploads.start(makeEntry("patient", 7), at(silent.url()));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    uploads.collectFinished(0);
    EXPECT_TRUE(uploads.running());
    EXPECT_EQ(logs.console(), "");

    uploads.stopAll(0);
    EXPECT_FALSE(uploads.running());
    EXPECT_EQ(logs.console(), "\nscore upload result:42\nscore upload stopped: the game is ending");
}

// A player's machine without libcurl, or with a library of that name that is
// something else: each upload fails with the "failed to initialise" code in
// the log and the status line, the reason is logged once when the library is
// first tried, and nothing reaches the server.
TEST(BackgroundUploads, WithoutAUsableLibcurlEachUploadFailsAndSaysWhyOnce) {
    struct Case {
        const char* soname;
        const char* why;
    };
    for (const Case& c : {Case{"libmossbrick-no-curl.so.4", "cannot open shared object file"},
                          Case{"libz.so.1", "curl_global_init"}}) {
        SCOPED_TRACE(c.soname);
        RecordingServer stores(200, "stored");
        LogCapture logs;
        const CurlLibrary unusable({c.soname});
        EXPECT_EQ(unusable.functions(), nullptr);
        const std::string reason = logs.error();
        EXPECT_EQ(reason.rfind(std::string("\nscore uploads are off: ") + c.soname, 0), 0u)
            << reason;
        EXPECT_NE(reason.find(c.why), std::string::npos) << reason;
        EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;

        BackgroundUploads uploads;
        for (const char* name : {"first", "second"}) {
            uploads.start(makeEntry(name, 1), at(stores.url()), unusable);
            collectUntilDone(uploads, 1000);
        }
        EXPECT_EQ(logs.console(), "\nscore upload result:2\nscore upload result:2");
        EXPECT_EQ(logs.error(), reason);
        EXPECT_EQ(uploads.statusNote(1000), "score upload failed (2)");
        EXPECT_TRUE(stores.fields.empty());
    }
}

}  // namespace
}  // namespace mossbrick
