// mossbrick-scored: the score server for Mossbrick's online highscore lists.
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/score_http_server.h"
#include "server/score_store.h"
#include "server/server_log.h"
#include "server/server_options.h"

using namespace mossbrick;

int main(int argc, char** argv) {
    std::string message;
    bool helpAsked = false;
    std::optional<ServerOptions> options =
        parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), message, helpAsked);
    if (!options) {
        std::fputs(message.c_str(), helpAsked ? stdout : stderr);
        return helpAsked ? 0 : 2;
    }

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
    serverLog("mossbrick-scored: listening on http://" + options->server.host + ":" +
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
