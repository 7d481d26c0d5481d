/*
 * Runs the real server as a child process and puts it under load from many client threads.
 * startServer waits until the log shows the port, and an UploadBurst then posts to one or more
 * such ports until it is stopped, noting how each upload ended. The client threads and the calling
 * thread share the outcomes and the count of stored uploads under one mutex. The names that
 * stored() returns can be given to missingFrom, which counts those that a JSON answer lacks.
 */
#include "tests/server/server_process.h"

#include <unistd.h>
#include <fstream>
#include <regex>
#include <sstream>

#include "highscore/upload_form.h"
#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/child_process.h"
#include "tests/server/running_server.h"

namespace mossbrick::testing {

using namespace std::chrono_literals;

// Worked out once and then kept. Process id 70000, which is 0x11170, gives 101, 17 and 112 as the
// last three parts. The second part stays between 100 and 227.
const std::string& serverHost() {
    // 127/8 is all loopback; the process id, unique among running programs,
    // picks the address.
    static const std::string host = [] {
        unsigned pid = static_cast<unsigned>(getpid());
        return "127." + std::to_string(100 + ((pid >> 16) & 0x7f)) + "." +
               std::to_string((pid >> 8) & 0xff) + "." + std::to_string(pid & 0xff);
    }();
    return host;
}

// Returns the port, or -1 if the process did not start or its log did not show the port within 20
// seconds. In the second case pid is still set, and ending the child is left to the caller.
int startServer(const std::string& database, const std::string& log, pid_t& pid,
                const std::vector<std::string>& extraArguments) {
    // Port 0 lets the system pick a free port, so the real one has to be read from the log.
    std::vector<std::string> argv = {
        MOSSBRICK_SCORED,       "--listen", serverHost() + ":0", "--database", database,
        "--uploads-per-minute", "0",        "--workers",         "8"};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    pid = startProcess(argv, log);
    if (pid < 0) return -1;
    // The dots are escaped to match only dots. The slash after the digits makes sure the whole
    // port has been written, so a half-written line is not taken for a shorter number.
    std::regex listening("listening on http://" +
                         std::regex_replace(serverHost(), std::regex("\\."), "\\.") + ":([0-9]+)/");
    for (auto deadline = std::chrono::steady_clock::now() + 20s;
         std::chrono::steady_clock::now() < deadline;) {
        // Read anew from the start each time. A log that does not exist yet gives empty text and
        // another round.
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

std::size_t missingFrom(const std::string& json, const std::vector<std::string>& names) {
    std::size_t missing = 0;
    for (const std::string& name : names) {
        // The closing quote keeps "c1-1" from being found in "c1-10". Names are not escaped, so
        // they must not need it in JSON.
        if (json.find("\"name\":\"" + name + "\"") == std::string::npos) ++missing;
    }
    return missing;
}

// The threads start at once and keep a pointer to this object. ports must not be empty, because
// its size is used as a divisor.
UploadBurst::UploadBurst(std::vector<int> ports, int clients) : ports_(std::move(ports)) {
    for (int c = 0; c < clients; ++c) {
        clients_.emplace_back([this, c] {
            for (int i = 0; !stop_; ++i) {
                // Each client moves on one port per upload, starting at its own number: with two
                // ports, client 1 takes ports 1, 0, 1.
                int port = ports_[static_cast<std::size_t>(c + i) % ports_.size()];
                httplib::Client client(serverHost(), port);
                client.set_connection_timeout(2);
                client.set_read_timeout(15);
                client.set_keep_alive(false);
                std::string name = "c" + std::to_string(c) + "-" + std::to_string(i);
                // Status -1 stays if no answer arrives. The time is taken before the request is
                // made.
                Outcome outcome{name, port, -1, true, Clock::now(), {}};
                httplib::Result result =
                    client.Post(std::string(kUploadPath).c_str(), gameForm(makeEntry(name, i)));
                if (result)
                    outcome.status = result->status;
                else
                    outcome.error = httplib::to_string(result.error());
                // A connection refused, or never established in time (the
                // stopping server drops new handshakes), sent nothing.
                outcome.sent = result || (result.error() != httplib::Error::Connection &&
                                          result.error() != httplib::Error::ConnectionTimeout);
                // Noted now, because outcome is moved away below.
                bool refused = !outcome.sent;
                {
                    std::lock_guard lock(mutex_);
                    stored_ += outcome.status == 200;
                    outcomes_.push_back(std::move(outcome));
                }
                // A refused connection is retried after a moment, not in a loop.
                if (refused) std::this_thread::sleep_for(10ms);
            }
        });
    }
}

// A thread that is still joinable when destroyed would end the program.
UploadBurst::~UploadBurst() {
    stop();
}

// Checks every 5 ms and gives up the lock before sleeping, so that clients can record meanwhile.
// False means the time ran out.
bool UploadBurst::waitForStored(std::size_t count, Clock::duration within) {
    for (auto deadline = Clock::now() + within; Clock::now() < deadline;) {
        {
            std::lock_guard lock(mutex_);
            if (stored_ >= count) return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

// Returns only when each client has finished its current upload, so the outcomes no longer change
// afterwards. A second call finds nothing left to join.
void UploadBurst::stop() {
    stop_ = true;
    for (std::thread& client : clients_) {
        if (client.joinable()) client.join();
    }
}

// Returns a copy, so it can be used while clients are still adding outcomes.
std::vector<UploadBurst::Outcome> UploadBurst::outcomes() {
    std::lock_guard lock(mutex_);
    return outcomes_;
}

// Only uploads answered with 200. One that was sent but lost its answer is not listed, though the
// server may have it.
std::vector<std::string> UploadBurst::stored() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Outcome& outcome : outcomes_) {
        if (outcome.status == 200) names.push_back(outcome.name);
    }
    return names;
}

}  // namespace mossbrick::testing
