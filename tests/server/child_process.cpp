/*
 * Starts programs with posix_spawnp and turns their end into one number; a pid from startProcess
 * must go to waitProcess once, or the ended child stays a zombie.
 */
#include "tests/server/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace mossbrick::testing {

pid_t startProcess(const std::vector<std::string>& argv, const std::string& logFile) {
    std::vector<char*> args;
    // The pointers borrow from argv, and posix_spawnp needs the null at the end.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // Must follow the open: it copies descriptor 1, by then the log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int waitProcess(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runProcess(const std::vector<std::string>& argv, const std::string& logFile) {
    pid_t pid = startProcess(argv, logFile);
    return pid < 0 ? -1 : waitProcess(pid);
}

}  // namespace mossbrick::testing
