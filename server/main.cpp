// mossbrick-scored: the score server for Mossbrick's online highscore lists.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "server/score_http_server.h"
#include "server/score_store.h"
#include "server/server_log.h"
#include "server/server_options.h"

using namespace mossbrick;

namespace {

// Every open connection is a file descriptor: take what the system allows,
// and keep the connection cap below it (the database and logs need some).
void raiseOpenFileLimit(ServerSettings& settings) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    constexpr rlim_t kReserved = 256;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur > 2 * kReserved &&
        settings.maxConnections + kReserved > limit.rlim_cur) {
        settings.maxConnections = limit.rlim_cur - 2 * kReserved;
        serverLog("mossbrick-scored: at most " + std::to_string(settings.maxConnections) +
                  " connections (the open file limit)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    ParsedOptions parsed = parseServerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    ServerOptions* options = &*parsed.options;
    raiseOpenFileLimit(options->server);

    // TERM and INT end the server cleanly: they are blocked in every thread
    // and taken by one waiting thread, which stops the listener.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<ScoreStore> store = openScoreStore(options->database);
    if (!store) {
        serverError("mossbrick-scored: cannot open the database " +
                    describeDatabase(options->database));
        return 1;
    }
    ScoreHttpServer server(*store, options->server);
    if (!server.bind()) return 1;
    const std::string& host = options->server.host;
    bool ipv6 = host.find(':') != std::string::npos;
    serverLog("mossbrick-scored: listening on http://" + (ipv6 ? "[" + host + "]" : host) + ":" +
              std::to_string(server.port()) + "/ with " + describeDatabase(options->database));

    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        serverLog(std::string("mossbrick-scored: stopping on ") +
                  (signal == SIGTERM ? "TERM" : "INT"));
        server.stop();
    });
    bool served = server.run();
    if (signalWaiter.joinable()) {
        // run() may also end on its own; wake the waiter so it can be joined.
        pthread_kill(signalWaiter.native_handle(), SIGTERM);
        signalWaiter.join();
    }
    serverLog("mossbrick-scored: stopped");
    return served ? 0 : 1;
}
