#pragma once
// The score server's log: one complete line per call, newline at the end as
// journald and log files expect, safe to call from every worker thread.
// Requests and progress go to standard output, failures to standard error.
#include <string_view>

namespace mossbrick {

void serverLog(std::string_view line);
void serverError(std::string_view line);

}  // namespace mossbrick
