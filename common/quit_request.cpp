#include "common/quit_request.h"

#include <signal.h>

#include <atomic>

namespace mossbrick {
namespace {

// Lock-free, so the handler may touch it.
std::atomic<bool> asked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onQuitSignal(int number) {
    if (asked.exchange(true)) {
        // The second one: the player (or the desktop) will not wait.
        ::signal(number, SIG_DFL);
        ::raise(number);
    }
}

}  // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for events returns early and the loop comes
    // round at once.
    action.sa_flags = 0;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(number, &action, nullptr);
}

bool quitRequested() {
    return asked.load();
}

void requestQuit() {
    asked.store(true);
}

}  // namespace mossbrick
