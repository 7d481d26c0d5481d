// The score server against clients that are slow, idle or hostile: none of
// them may keep the server from answering everybody else, and no framing of
// a body gets more of it read than the limit.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/raw_connection.h"
#include "tests/server/running_server.h"

namespace mossbrick::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kHealthRequest = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";

std::string uploadHeaders(std::string_view framing) {
    return "POST /games/mossbrick/savescore.php HTTP/1.1\r\nHost: x\r\n"
           "Content-Type: multipart/form-data; boundary=b\r\n" +
           std::string(framing) + "\r\n";
}

class HostileClientTest : public ::testing::Test {
  protected:
    void start(ServerSettings settings) {
        server_ = std::make_unique<RunningServer>(
            "sqlite:" + (folder_.path() / "scores.db").string(), settings);
        ASSERT_TRUE(server_->ok());
    }

    // A fresh client's health check: how long it took, or max() when it
    // was not answered with 200.
    Clock::duration timedHealthCheck() {
        httplib::Client client = server_->client();
        auto sent = Clock::now();
        Answer answer = get(client, "/healthz");
        return answer.status == 200 ? Clock::now() - sent : Clock::duration::max();
    }

    ScratchFolder folder_;
    std::unique_ptr<RunningServer> server_;
};

TEST_F(HostileClientTest, SlowAndIdleConnectionsNeitherHoldOthersNorOutstayTheirDeadline) {
    ServerSettings settings = testSettings();
    settings.headerTimeout = 2s;
    start(settings);
    std::vector<std::unique_ptr<RawConnection>> idle, slow;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawConnection>(server_->port()));
    for (int i = 0; i < 40; ++i) slow.push_back(std::make_unique<RawConnection>(server_->port()));
    auto opened = Clock::now();
    // The slow clients send their headers a byte at a time, never pausing
    // long enough for an idle time-out.
    std::atomic<bool> stop = false;
    std::thread trickle([&] {
        for (std::size_t at = 0; !stop && at < kHealthRequest.size(); ++at) {
            for (auto& connection : slow) connection->send(kHealthRequest.substr(at, 1));
            std::this_thread::sleep_for(200ms);
        }
    });
    for (int i = 0; i < 10; ++i) {
        EXPECT_LT(timedHealthCheck(), 1s) << "health check " << i << " with 340 connections open";
    }
    // Every slow and idle connection is closed by its header deadline.
    for (auto& connection : slow) EXPECT_TRUE(connection->closedWithin(4s));
    for (auto& connection : idle) EXPECT_TRUE(connection->closedWithin(1s));
    EXPECT_LT(Clock::now() - opened, 4s);
    stop = true;
    trickle.join();
    EXPECT_LT(timedHealthCheck(), 1s);
}

TEST_F(HostileClientTest, ABodyTrickledInIsCutOffAtItsDeadline) {
    ServerSettings settings = testSettings();
    settings.readTimeout = 2s;
    start(settings);
    RawConnection connection(server_->port());
    ASSERT_TRUE(connection.send(uploadHeaders("Content-Length: 3000\r\n")));
    auto sent = Clock::now();
    bool open = true;
    while (open && Clock::now() - sent < 6s) {
        open = connection.send("x");
        if (open && connection.closedWithin(200ms)) open = false;
    }
    EXPECT_FALSE(open);
    EXPECT_LT(Clock::now() - sent, 3500ms);
}

TEST_F(HostileClientTest, ConnectionsAreCappedPerAddressAndInAll) {
    ServerSettings settings = testSettings();
    settings.connectionsPerAddress = 4;
    settings.maxConnections = 12;
    start(settings);
    std::vector<std::unique_ptr<RawConnection>> open;
    for (int i = 0; i < 4; ++i)
        open.push_back(std::make_unique<RawConnection>(server_->port(), "127.0.0.2"));
    for (auto& connection : open) EXPECT_FALSE(connection->closedWithin(200ms));
    RawConnection fifth(server_->port(), "127.0.0.2");
    EXPECT_TRUE(fifth.closedWithin(1s)) << "a fifth connection from one address";
    RawConnection other(server_->port(), "127.0.0.3");
    ASSERT_TRUE(other.send(kHealthRequest));
    EXPECT_TRUE(other.receive(1s).starts_with("HTTP/1.1 200")) << "another address is served";

    // 127.0.0.1 (where a proxy on this machine connects from) has no cap of
    // its own, but the total holds, with an answer that says so.
    for (int i = 0; i < 8; ++i) open.push_back(std::make_unique<RawConnection>(server_->port()));
    // They are open on the server's side too before the next one asks.
    for (auto& connection : open) EXPECT_FALSE(connection->closedWithin(20ms));
    RawConnection over(server_->port());
    ASSERT_TRUE(over.send(kHealthRequest));
    std::string refused = over.receive(1s);
    EXPECT_TRUE(refused.starts_with("HTTP/1.1 503")) << refused;
    EXPECT_NE(refused.find("error: too many open connections, try again later"), std::string::npos);
    open.clear();
    // The server learns of the closes as it reads the sockets.
    auto closed = Clock::now();
    while (timedHealthCheck() == Clock::duration::max() && Clock::now() - closed < 2s)
        std::this_thread::sleep_for(20ms);
    EXPECT_LT(Clock::now() - closed, 2s) << "served again once connections close";
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(HostileClientTest, BodyLimitsHoldForEveryFraming) {
    start(testSettings());
    // A chunked body is counted as it arrives: refused at the limit, and
    // the rest of 200 MB never reaches memory.
    std::size_t before = residentBytes();
    RawConnection chunked(server_->port());
    ASSERT_TRUE(chunked.send(uploadHeaders("Transfer-Encoding: chunked\r\n")));
    std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    std::string answer;
    for (std::size_t sent = 0; sent < 200u << 20 && answer.empty(); sent += 0x10000) {
        if (!chunked.send(chunk)) break;
        answer = chunked.receive(0ms);
    }
    answer += chunked.receive(1s);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
    EXPECT_NE(answer.find("refused: upload larger than 16384 bytes"), std::string::npos);
    EXPECT_LT(residentBytes(), before + (32u << 20));

    struct Framing {
        const char* what;
        std::string headers;
        const char* status;
    };
    const Framing framings[] = {
        {"length above the limit", "Content-Length: 1000000000\r\n", "HTTP/1.1 413"},
        {"two lengths", "Content-Length: 10\r\nContent-Length: 20\r\n", "HTTP/1.1 400"},
        {"two equal lengths", "Content-Length: 10\r\nContent-Length: 10\r\n", "HTTP/1.1 400"},
        {"length and chunks", "Content-Length: 10\r\nTransfer-Encoding: chunked\r\n",
         "HTTP/1.1 400"},
    };
    for (const Framing& framing : framings) {
        RawConnection connection(server_->port());
        ASSERT_TRUE(connection.send(uploadHeaders(framing.headers)));
        auto sent = Clock::now();
        // Answered at once, before any body: not after a read time-out.
        std::string reply = connection.receive(1500ms);
        EXPECT_TRUE(reply.starts_with(framing.status)) << framing.what << ": " << reply;
        EXPECT_LT(Clock::now() - sent, 1500ms) << framing.what;
    }
    EXPECT_EQ(server_->store().count(), 0u);
}

}  // namespace
}  // namespace mossbrick::testing
