// The real mossbrick-scored under what an operator does to it: a TERM in
// the middle of a burst, a PostgreSQL restart under load, and two servers on
// one database with one of them killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <fstream>

#include "tests/server/child_process.h"
#include "tests/server/running_server.h"
#include "tests/server/server_process.h"
#include "tests/server/store_engines.h"

namespace mossbrick::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The JSON of every list, from the server on `port`.
std::string allListsJson(int port) {
    // Each call opens its own connection, so a port whose server has just been restarted is
    // reached afresh.
    httplib::Client client(serverHost(), port);
    client.set_read_timeout(20);
    // The answer has to hold all rows: missingFrom counts a stored name as lost when it is absent
    // from this text, so a shortened list would look like lost uploads.
    Answer json = get(client, "/games/mossbrick/highscores.json?rows=all");
    // EXPECT and not ASSERT, since ASSERT can only be used in a function that returns void. After
    // another status the body is still returned and compared.
    EXPECT_EQ(json.status, 200);
    return json.body;
}

// A macro because GTEST_SKIP and FAIL return from the function they stand in, which must be the
// test body itself. It goes before the first use of the name, which is empty without a cluster.
#define SKIP_OR_FAIL_WITHOUT(database)                                                       \
    if ((database).name().empty()) {                                                         \
        if (sharedCluster().missing()) GTEST_SKIP() << "skipped: " << sharedCluster().why(); \
        FAIL() << "PostgreSQL cluster did not start: " << sharedCluster().why();             \
    }

TEST(ServerProcessTest, ATermInABurstAnswersEveryRequestItReceivedAndExitsCleanly) {
    FreshDatabase database(Engine::Sqlite);
    // The log lies in the database's temporary folder and is removed with it when the test ends.
    std::string log = (database.folder() / "server.log").string();
    pid_t pid = -1;
    int port = startServer(database.name(), log, pid);
    ASSERT_GT(port, 0) << "server did not start; see " << log;
    UploadBurst burst({port}, 16);
    ASSERT_TRUE(burst.waitForStored(100, 30s));
    // Taken before the signal, so the measured stop includes all of the server's shutdown, and a
    // request sent earlier shows a negative time in the failure text.
    auto termed = Clock::now();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    // The burst keeps sending while the server shuts down; stopping it first would leave no
    // requests for the shutdown to cut off.
    int status = waitProcess(pid);
    auto stopped = Clock::now() - termed;
    burst.stop();
    EXPECT_EQ(status, 0);
    EXPECT_LT(stopped, 12s) << "the stop is bounded by its time-out";
    // Every request that reached the server was answered: stored, or told
    // to come back later. Only connections after the stop are refused.
    std::size_t cut = 0, afterStop = 0;
    std::string howCut;
    for (const UploadBurst::Outcome& outcome : burst.outcomes()) {
        // A request that was sent but got no answer has status -1 and counts as cut; one that
        // never got a connection counts in afterStop instead.
        if (outcome.sent && outcome.status != 200 && outcome.status != 503) {
            ++cut;
            std::chrono::duration<double, std::milli> sinceTerm = outcome.at - termed;
            howCut += " " + outcome.error + " (sent " + std::to_string(sinceTerm.count()) +
                      " ms after the TERM)";
        }
        afterStop += !outcome.sent;
    }
    if (cut) {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find(" 200 ") == std::string::npos) howCut += "\n  log: " + line;
    }
    EXPECT_EQ(cut, 0u) << "requests the stop cut off:" << howCut;
    EXPECT_GT(afterStop, 0u) << "the burst went on past the stop";

    // Reading the names back through a new process on the same database shows that each 200 stood
    // for an entry that outlived the first server.
    std::vector<std::string> stored = burst.stored();
    port = startServer(database.name(), log + ".restarted", pid);
    ASSERT_GT(port, 0);
    EXPECT_EQ(missingFrom(allListsJson(port), stored), 0u);
    kill(pid, SIGTERM);
    waitProcess(pid);
}

TEST(ServerProcessTest, APostgresRestartUnderLoadRefusesNothingOnceTheDatabaseIsBack) {
    FreshDatabase database(Engine::Postgres);
    SKIP_OR_FAIL_WITHOUT(database);
    std::string log = (database.folder() / "server.log").string();
    pid_t pid = -1;
    int port = startServer(database.name(), log, pid);
    ASSERT_GT(port, 0) << "server did not start; see " << log;
    // The pool holds a connection for each client of the first burst; the
    // restart cuts them all while they are idle.
    UploadBurst first({port}, 8);
    ASSERT_TRUE(first.waitForStored(200, 30s));
    first.stop();
    // No upload is under way here, so a refusal in the second burst cannot be blamed on a request
    // the restart interrupted.
    ASSERT_TRUE(sharedCluster().restart());
    UploadBurst second({port}, 8);
    EXPECT_TRUE(second.waitForStored(200, 30s));
    second.stop();
    std::size_t refused = 0;
    // Adds one for each outcome other than 200, including -1 for no answer.
    for (const UploadBurst::Outcome& outcome : second.outcomes()) refused += outcome.status != 200;
    EXPECT_EQ(refused, 0u) << "of " << second.outcomes().size()
                           << " uploads sent once the database was back; see " << log;
    std::vector<std::string> stored = first.stored();
    // stored() returns a vector by value, so the names are moved out of a temporary and not out of
    // the burst.
    for (std::string& name : second.stored()) stored.push_back(std::move(name));
    EXPECT_EQ(missingFrom(allListsJson(port), stored), 0u);
    kill(pid, SIGTERM);
    EXPECT_EQ(waitProcess(pid), 0);
}

TEST(ServerProcessTest, TwoServersOnOneDatabaseKeepEveryUploadWhenOneIsKilled) {
    FreshDatabase database(Engine::Postgres);
    SKIP_OR_FAIL_WITHOUT(database);
    std::string firstLog = (database.folder() / "first.log").string();
    std::string secondLog = (database.folder() / "second.log").string();
    pid_t first = -1, second = -1;
    int firstPort = startServer(database.name(), firstLog, first);
    int secondPort = startServer(database.name(), secondLog, second);
    ASSERT_GT(firstPort, 0) << "see " << firstLog;
    ASSERT_GT(secondPort, 0) << "see " << secondLog;

    UploadBurst burst({firstPort, secondPort}, 16);
    ASSERT_TRUE(burst.waitForStored(200, 30s));
    ASSERT_EQ(kill(first, SIGKILL), 0);
    // The status is ignored, as a process ended by SIGKILL has no clean exit to check.
    waitProcess(first);
    // waitForStored counts from the start of the burst, so the new target is added to this figure:
    // with 230 stored here it waits for 330.
    std::size_t atKill = burst.stored().size();
    // The survivor goes on storing what reaches it.
    EXPECT_TRUE(burst.waitForStored(atKill + 100, 30s));
    burst.stop();
    std::vector<std::string> stored = burst.stored();
    std::size_t bySecond = 0;
    for (const UploadBurst::Outcome& outcome : burst.outcomes())
        bySecond += outcome.status == 200 && outcome.port == secondPort;
    // With 330 stored and 210 of them by the second server, the first stored 120; both bounds
    // together show that each server took part.
    EXPECT_GT(bySecond, 0u);
    EXPECT_LT(bySecond, stored.size()) << "both servers stored uploads";

    firstPort = startServer(database.name(), firstLog + ".restarted", first);
    ASSERT_GT(firstPort, 0);
    EXPECT_EQ(missingFrom(allListsJson(firstPort), stored), 0u) << "in the restarted server";
    EXPECT_EQ(missingFrom(allListsJson(secondPort), stored), 0u) << "in the survivor";
    // Both are signalled before either is waited for, so they shut down side by side.
    kill(first, SIGTERM);
    kill(second, SIGTERM);
    EXPECT_EQ(waitProcess(first), 0);
    EXPECT_EQ(waitProcess(second), 0);
}

}  // namespace
}  // namespace mossbrick::testing
