/*
 * Starts the browser as a child process and checks once a second from a toolkit timer whether it
 * has ended, without blocking the interface.
 */
#include "ui/homepage.h"

#include <spawn.h>
#include <sys/wait.h>

#include <FL/Fl.H>

extern char** environ;

namespace mossbrick {
namespace {

void reapWhenDone(void* data) {
    const pid_t pid = static_cast<pid_t>(reinterpret_cast<intptr_t>(data));
    // Zero means the child still runs, so the timer is set again; its pid or an error ends the
    // polling.
    if (waitpid(pid, nullptr, WNOHANG) == 0) Fl::repeat_timeout(1.0, reapWhenDone, data);
}

}  // namespace

bool openInBrowser(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    Fl::add_timeout(1.0, reapWhenDone, reinterpret_cast<void*>(static_cast<intptr_t>(pid)));
    return true;
}

}  // namespace mossbrick
