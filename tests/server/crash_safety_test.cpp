// The real mossbrick-scored killed with SIGKILL in the middle of a burst of
// uploads: after a restart every upload it had answered with 200 is there.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/child_process.h"
#include "tests/server/entries.h"
#include "tests/server/running_server.h"
#include "tests/server/store_engines.h"

namespace mossbrick::testing {
namespace {

using namespace std::chrono_literals;

// Starts the server on a free port; its port, or -1 when it did not come up.
int startServer(const std::string& database, const std::string& log, pid_t& pid) {
    // Port 0 lets the system choose a free port, so the number has to be read from the server's
    // log.
    pid = startProcess({MOSSBRICK_SCORED, "--listen", "127.0.0.1:0", "--database", database,
                        "--uploads-per-minute", "0", "--workers", "8"},
                       log);
    if (pid < 0) return -1;
    // The slash after the digits matters: a line that is only half written, with part of the port,
    // does not match yet and is read again in the next round.
    std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < deadline;) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        std::smatch match;
        if (std::regex_search(all, match, listening)) return std::stoi(match[1]);
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

class CrashSafetyTest : public ::testing::TestWithParam<Engine> {};

TEST_P(CrashSafetyTest, NoUploadAnsweredWith200IsLostToAKill) {
    FreshDatabase database(GetParam());
    if (database.name().empty()) {
        if (sharedCluster().missing()) GTEST_SKIP() << "skipped: " << sharedCluster().why();
        FAIL() << "PostgreSQL cluster did not start: " << sharedCluster().why();
    }
    std::string log = (database.folder() / "server.log").string();
    // The restart needs a log of its own. startProcess appends, so in the first log startServer
    // would find the old line and return the dead server's port.
    std::string restartLog = (database.folder() / "restarted.log").string();
    pid_t pid = -1;
    int port = startServer(database.name(), log, pid);
    ASSERT_GT(port, 0) << "server did not start; see " << log;

    // Guards `acknowledged`, which eight clients fill while the main thread watches its size.
    std::mutex mutex;
    std::vector<std::string> acknowledged;
    std::atomic<bool> stop = false;
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
        // The client number is copied because the loop variable changes; the rest is shared by
        // reference and outlives the threads, which are joined below.
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(2);
            // The timeouts limit how long a client can hang on the killed server, so that the join
            // ends.
            client.set_read_timeout(5);
            for (int i = 0; !stop; ++i) {
                std::string name = "c" + std::to_string(c) + "-" + std::to_string(i);
                // A name is noted only once its 200 has arrived. An upload cut off by the kill was
                // promised nothing and may be there or not.
                if (post(client, gameForm(makeEntry(name, i))).status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.push_back(name);
                }
            }
        });
    }
    // Kill while uploads are in flight: wait for a good number of answers first.
    for (auto deadline = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < deadline;) {
        {
            // The inner block frees the lock before the sleep, or the clients could not record
            // their answers.
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 150) break;
        }
        std::this_thread::sleep_for(5ms);
    }
    // SIGKILL cannot be caught, so the server gets no chance to flush or close anything. The
    // clients are stopped only afterwards, so that they are still uploading when it strikes.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    waitProcess(pid);
    stop = true;
    for (std::thread& client : clients) client.join();
    ASSERT_GE(acknowledged.size(), 150u) << "the burst was too slow to test anything";

    // The restarted server opens the same database and lists every entry.
    port = startServer(database.name(), restartLog, pid);
    ASSERT_GT(port, 0) << "server did not restart after the kill; see " << restartLog;
    httplib::Client client("127.0.0.1", port);
    Answer json = get(client, "/games/mossbrick/highscores.json?rows=all");
    kill(pid, SIGTERM);
    EXPECT_EQ(waitProcess(pid), 0) << "a TERM ends the server cleanly";
    ASSERT_EQ(json.status, 200);
    std::size_t missing = 0;
    for (const std::string& name : acknowledged) {
        // The closing quote belongs to the search: without it "c1-1" would be found inside "c1-10"
        // and a lost entry could go unnoticed.
        if (json.body.find("\"name\":\"" + name + "\"") == std::string::npos) ++missing;
    }
    EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " uploads answered with 200";
}

INSTANTIATE_TEST_SUITE_P(Engines, CrashSafetyTest,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) { return engineName(info.param); });

}  // namespace
}  // namespace mossbrick::testing
