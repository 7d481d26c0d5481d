#pragma once
// Starting programs from the server tests without a shell: the arguments go
// to the program as they are.
#include <sys/types.h>
#include <string>
#include <vector>

namespace mossbrick::testing {

// Starts `argv` with stdout and stderr appended to `logFile`; -1 on failure.
pid_t startProcess(const std::vector<std::string>& argv, const std::string& logFile);
// Waits for the process to end; its exit status, or -1 when it died of a signal.
int waitProcess(pid_t pid);
// Runs `argv` to its end; its exit status (see waitProcess).
int runProcess(const std::vector<std::string>& argv, const std::string& logFile);

}  // namespace mossbrick::testing
