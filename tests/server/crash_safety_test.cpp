// The real mossbrick-scored killed with SIGKILL in the middle of a burst of
// uploads: after a restart every upload it had answered with 200 is there.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/child_process.h"
#include "tests/server/running_server.h"
#include "tests/server/server_process.h"
#include "tests/server/store_engines.h"

namespace mossbrick::testing {
namespace {

using namespace std::chrono_literals;

class CrashSafetyTest : public ::testing::TestWithParam<Engine> {};

TEST_P(CrashSafetyTest, NoUploadAnsweredWith200IsLostToAKill) {
    FreshDatabase database(GetParam());
    if (database.name().empty()) {
        if (sharedCluster().missing()) GTEST_SKIP() << "skipped: " << sharedCluster().why();
        FAIL() << "PostgreSQL cluster did not start: " << sharedCluster().why();
    }
    std::string log = (database.folder() / "server.log").string();
    std::string restartLog = (database.folder() / "restarted.log").string();
    pid_t pid = -1;
    int port = startServer(database.name(), log, pid);
    ASSERT_GT(port, 0) << "server did not start; see " << log;

    UploadBurst burst({port}, 8);
    // Kill while uploads are in flight: wait for a good number of answers first.
    bool enough = burst.waitForStored(150, 30s);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    waitProcess(pid);
    burst.stop();
    ASSERT_TRUE(enough) << "the burst was too slow to test anything";
    std::vector<std::string> acknowledged = burst.stored();

    // The restarted server opens the same database and lists every entry.
    port = startServer(database.name(), restartLog, pid);
    ASSERT_GT(port, 0) << "server did not restart after the kill; see " << restartLog;
    httplib::Client client(serverHost(), port);
    Answer json = get(client, "/games/mossbrick/highscores.json?rows=all");
    kill(pid, SIGTERM);
    EXPECT_EQ(waitProcess(pid), 0) << "a TERM ends the server cleanly";
    ASSERT_EQ(json.status, 200);
    EXPECT_EQ(missingFrom(json.body, acknowledged), 0u)
        << "of " << acknowledged.size() << " uploads answered with 200";
}

INSTANTIATE_TEST_SUITE_P(Engines, CrashSafetyTest,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return engineName(info.param); });

}  // namespace
}  // namespace mossbrick::testing
