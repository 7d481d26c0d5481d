#pragma once
// Runs a check in a child process as an ordinary user (nobody, when the test
// runs as root): file permissions mean nothing to root, so a test of an
// unreadable file or an unwritable folder must drop that right first.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace mossbrick::testing {

// True when `check` returned true in the child. The child never returns
// into the test: it ends with _exit, so the test's teardown runs once.
inline bool passesAsOrdinaryUser(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace mossbrick::testing
