#pragma once
// The real mossbrick-scored program for the tests that stop, kill or double
// it, and a burst of uploads from many clients that records what each got.
#include <httplib.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mossbrick::testing {

// The loopback address this test program's servers listen on, its own among
// the test programs running at once: when a stopped server frees its port,
// another program's new server may be given that port, and a burst still
// sending to it must be refused rather than stored in the other's database.
const std::string& serverHost();

// Starts the server program on serverHost() at a free port with no upload limit; its port,
// or -1 when it did not come up (see `log`).
int startServer(const std::string& database, const std::string& log, pid_t& pid,
                const std::vector<std::string>& extraArguments = {});

// The names in a JSON list answer that are not in `names`.
std::size_t missingFrom(const std::string& json, const std::vector<std::string>& names);

// Clients posting new entries, each on a new connection as the game does,
// spread over the given servers' ports in turn.
class UploadBurst {
  public:
    using Clock = std::chrono::steady_clock;
    struct Outcome {
        std::string name;
        int port;
        int status;  // -1: no answer
        // Whether the request was sent: false when no connection was made.
        bool sent;
        Clock::time_point at;  // when it was sent
        std::string error;     // why there was no answer, if there was none
    };

    UploadBurst(std::vector<int> ports, int clients);
    ~UploadBurst();

    // Waits until `count` uploads were answered with 200, or `within` passed;
    // false on the latter.
    bool waitForStored(std::size_t count, Clock::duration within);
    void stop();
    std::vector<Outcome> outcomes();
    // Names of the uploads answered with 200.
    std::vector<std::string> stored();

  private:
    std::vector<int> ports_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<Outcome> outcomes_;
    std::size_t stored_ = 0;
    std::vector<std::thread> clients_;
};

}  // namespace mossbrick::testing
