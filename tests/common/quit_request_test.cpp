#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "common/quit_request.h"

namespace mossbrick {
namespace {

// In a child each: the handler and its flag are the process's.
int endOfChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(QuitRequest, TheFirstSignalOnlyAsksAndTheSecondEndsTheProcess) {
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        const int status = endOfChild([number] {
            installQuitSignals();
            if (quitRequested()) return 10;
            ::raise(number);
            if (!quitRequested()) return 11;  // the first one is only a request
            ::raise(number);
            return 12;  // never reached: the second one ends the process
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), number);
    }
}

TEST(QuitRequest, AskingFromInsideIsARequestLikeASignal) {
    const int status = endOfChild([] {
        installQuitSignals();
        requestQuit();
        if (!quitRequested()) return 1;
        ::raise(SIGTERM);  // a signal during the quit ends at once
        return 2;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace mossbrick
