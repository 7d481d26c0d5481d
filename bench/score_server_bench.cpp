// Load on the score server: uploads per second and their latency with many
// concurrent clients on 127.0.0.1, and the cost of the list pages over a
// large database, for SQLite and for PostgreSQL (a throwaway cluster).
// Figures go to standard error; the server's request log goes to standard
// output, so run it as `score_server_bench >/dev/null`.
//
//   score_server_bench [--clients 32] [--seconds 5] [--entries 100000]
//                      [--engine sqlite|postgres|bare] [--new-connections 1]
//                      [--idle N] [--slow N] [--readers N]
//
// --idle and --slow keep that many connections open during the uploads
// (idle ones send nothing, slow ones a header byte a second; both are
// reopened as the server closes them at their deadlines); --readers runs
// that many clients reading the default page meanwhile. "bare" is a
// libmicrohttpd server with the same socket threads that answers every
// request 200 at once: the most this machine's HTTP can carry. Each run
// also prints how many fsyncs a second the temporary folder's disk takes,
// the bound on a durably stored upload.
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/highscore/highscore_fixtures.h"
#include "tests/server/raw_connection.h"
#include "tests/server/running_server.h"
#include "tests/server/store_engines.h"

using namespace mossbrick;
using namespace mossbrick::testing;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings {
    int clients = 32;
    int seconds = 5;
    int entries = 100000;
    bool newConnections = false;  // one connection per upload, as the game makes
    int idle = 0, slow = 0, readers = 0;
    std::vector<Engine> engines = {Engine::Sqlite, Engine::Postgres};
    bool bare = true;
};

// Expects ascending order and takes the sample at p * (n - 1), rounded down, without
// interpolating: with 100 samples p = 0.99 gives 98.01, so index 98. No samples give 0.
double percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    std::size_t at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// Idle and slow connections kept open, and page readers, while `stop` is false.
class Disturbance {
  public:
    Disturbance(int port, const Settings& settings) {
        if (settings.idle + settings.slow > 0)
            threads_.emplace_back([this, port, settings] { keepOpen(port, settings); });
        for (int r = 0; r < settings.readers; ++r) {
            threads_.emplace_back([this, port] {
                httplib::Client client("127.0.0.1", port);
                client.set_read_timeout(30);
                while (!stop_) reads_ += get(client, "/games/mossbrick/highscores").status == 200;
            });
        }
    }
    ~Disturbance() {
        stop_ = true;
        for (std::thread& thread : threads_) thread.join();
    }
    long reads() const { return reads_; }

  private:
    void keepOpen(int port, const Settings& settings) {
        std::vector<std::unique_ptr<RawConnection>> open(settings.idle + settings.slow);
        for (int tick = 0; !stop_; ++tick) {
            for (std::size_t i = 0; i < open.size(); ++i) {
                if (!open[i] || open[i]->closedWithin(std::chrono::milliseconds(0)))
                    open[i] = std::make_unique<RawConnection>(port);
                bool slow = i >= static_cast<std::size_t>(settings.idle);
                if (slow && tick % 5 == 0) open[i]->send(tick == 0 ? "GET / HTTP/1.1\r\nX: " : "x");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }

    std::atomic<bool> stop_ = false;
    std::atomic<long> reads_ = 0;
    std::vector<std::thread> threads_;
};

// Every client posts new entries over its own kept-alive connection.
void measureUploads(int port, const Settings& settings, const std::string& engine) {
    Disturbance disturbance(port, settings);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::atomic<bool> stop = false;
    std::vector<std::vector<double>> latencies(settings.clients);
    std::atomic<int> failures = 0;
    std::vector<std::thread> clients;
    auto start = Clock::now();
    for (int c = 0; c < settings.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(5);
            client.set_read_timeout(10);
            client.set_tcp_nodelay(true);  // as the game's libcurl does
            client.set_keep_alive(!settings.newConnections);
            for (int i = 0; !stop; ++i) {
                HighscoreEntry entry =
                    makeEntry("load" + std::to_string(c) + "-" + std::to_string(i), i);
                auto sent = Clock::now();
                bool ok = post(client, gameForm(entry)).status == 200;
                latencies[c].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!ok) ++failures;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(settings.seconds));
    stop = true;
    for (std::thread& client : clients) client.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    std::fprintf(stderr,
                 "%-9s uploads: %d clients%s, %zu in %.1f s = %.0f uploads/s, latency p50 %.2f ms, "
                 "p99 %.2f ms, max %.2f ms, %d not answered 200; %d idle, %d slow, %d readers "
                 "(%ld pages)\n",
                 engine.c_str(), settings.clients,
                 settings.newConnections ? " (a connection each)" : " (kept alive)", all.size(),
                 elapsed, all.size() / elapsed, percentile(all, 0.5), percentile(all, 0.99),
                 all.empty() ? 0 : all.back(), failures.load(), settings.idle, settings.slow,
                 settings.readers, disturbance.reads());
}

// An HTTP server that reads each request's body and answers 200 "ok", on
// the score server's thread model (an epoll thread pool of the same size).
class BareServer {
  public:
    BareServer() {
        auto answer = [](void*, MHD_Connection* connection, const char*, const char*, const char*,
                         const char*, std::size_t* size, void** context) -> MHD_Result {
            static int began;
            if (!*context) {
                *context = &began;
                return MHD_YES;
            }
            if (*size > 0) {
                *size = 0;
                return MHD_YES;
            }
            static char ok[] = "ok\n";
            MHD_Response* response =
                MHD_create_response_from_buffer(sizeof ok - 1, ok, MHD_RESPMEM_PERSISTENT);
            MHD_Result queued = MHD_queue_response(connection, 200, response);
            MHD_destroy_response(response);
            return queued;
        };
        sockaddr_in loopback{};
        loopback.sin_family = AF_INET;
        loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        daemon_ = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ITC, 0, nullptr, nullptr,
                                   +answer, nullptr, MHD_OPTION_SOCK_ADDR, &loopback,  //
                                   MHD_OPTION_THREAD_POOL_SIZE,
                                   static_cast<unsigned>(ServerSettings{}.socketThreads),  //
                                   MHD_OPTION_CONNECTION_LIMIT, 8192u, MHD_OPTION_END);
    }
    ~BareServer() {
        if (daemon_) MHD_stop_daemon(daemon_);
    }
    int port() const {
        const MHD_DaemonInfo* info =
            daemon_ ? MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT) : nullptr;
        return info ? info->port : -1;
    }

  private:
    MHD_Daemon* daemon_ = nullptr;
};

// Small writes each followed by fdatasync, as a commit does, for a second.
void measureFsyncRate(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / "fsync-rate";
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    char page[4096] = {};
    long syncs = 0;
    auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(1)) {
        if (pwrite(fd, page, sizeof page, 0) != sizeof page || fdatasync(fd) != 0) break;
        ++syncs;
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    close(fd);
    std::filesystem::remove(file);
    std::fprintf(stderr, "fsync rate: %.0f fdatasyncs/s of a 4 KB write in %s\n", syncs / elapsed,
                 folder.c_str());
}

// Fills the store to `entries` in one transaction, spread over every variant.
void fill(ScoreStore& store, int entries) {
    // The fixed seed gives the same sequence of entries in every run and for both engines, so
    // their page times compare like with like.
    std::mt19937 random(17);
    std::vector<HighscoreEntry> batch;
    batch.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        // 4 * 4 * 3 * 4 * 4 = 768 variants, so 100000 entries put about 130 in each.
        VariantKey key{int(random() % 4), int(random() % 4), int(random() % 3), int(random() % 4),
                       int(random() % 4)};
        batch.push_back(makeEntry("player" + std::to_string(i), int(random() % 100000), key));
    }
    store.addAll(batch);
}

void measurePages(RunningServer& server, const Settings& settings, const std::string& engine) {
    // The uploads just measured are already stored and count towards the target. With 30000
    // present and 100000 wanted, 70000 are added; with 120000 present the min makes the difference
    // 0 instead of negative.
    std::size_t before = server.store().count().value_or(0);
    fill(server.store(),
         settings.entries - static_cast<int>(std::min<std::size_t>(before, settings.entries)));
    std::size_t stored = server.store().count().value_or(0);
    httplib::Client client = server.client();
    const std::pair<const char*, std::string> pages[] = {
        {"one variant, 50 rows",
         "/games/mossbrick/highscores?game_style=1&game_length=1&tile_style=1&pwidth=1&pheight=1"},
        {"complete list, 100 rows each", "/games/mossbrick/highscores?rows=100"},
        {"complete list, all rows", "/games/mossbrick/highscores?rows=all"},
        {"JSON, 100 rows each", "/games/mossbrick/highscores.json?rows=100"},
    };
    for (const auto& [what, path] : pages) {
        std::vector<double> times;
        std::size_t bytes = 0;
        // Seven runs, an odd number, so that the median is a real sample: index 3 after sorting.
        // It keeps a single slow request, such as the first one on a new connection, from shaping
        // the figure.
        for (int run = 0; run < 7; ++run) {
            auto sent = Clock::now();
            Answer answer = get(client, path);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            bytes = answer.body.size();
        }
        std::sort(times.begin(), times.end());
        std::fprintf(stderr, "%-9s page over %zu entries: %-30s median %8.2f ms (%zu bytes)\n",
                     engine.c_str(), stored, what, times[times.size() / 2], bytes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The idle and slow connections need descriptors on both ends.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    Settings settings;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i], value = argv[i + 1];
        if (option == "--clients")
            settings.clients = std::stoi(value);
        else if (option == "--seconds")
            settings.seconds = std::stoi(value);
        else if (option == "--entries")
            settings.entries = std::stoi(value);
        else if (option == "--new-connections")
            settings.newConnections = value == "1";
        else if (option == "--idle")
            settings.idle = std::stoi(value);
        else if (option == "--slow")
            settings.slow = std::stoi(value);
        else if (option == "--readers")
            settings.readers = std::stoi(value);
        else if (option == "--engine") {
            settings.bare = value == "bare";
            settings.engines.clear();
            if (value == "postgres") settings.engines = {Engine::Postgres};
            if (value == "sqlite") settings.engines = {Engine::Sqlite};
        }
    }
    measureFsyncRate(std::filesystem::temp_directory_path());
    if (settings.bare) {
        BareServer bare;
        if (bare.port() < 0) return 1;
        measureUploads(bare.port(), settings, "bare");
    }
    for (Engine engine : settings.engines) {
        FreshDatabase database(engine);
        if (database.name().empty()) {
            std::fprintf(stderr, "%s: skipped, %s\n", engineName(engine).c_str(),
                         sharedCluster().why().c_str());
            continue;
        }
        ServerSettings server = testSettings();
        server.workers = ServerSettings{}.workers;  // the program's default pool
        RunningServer running(database.name(), server);
        if (!running.ok()) return 1;
        // Readers read a full store, as they would on a busy server.
        if (settings.readers > 0) fill(running.store(), settings.entries);
        measureUploads(running.port(), settings, engineName(engine));
        measurePages(running, settings, engineName(engine));
    }
    return 0;
}
