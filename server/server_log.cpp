/*
 * Both log functions share one writer and one mutex, so lines from different threads stay whole
 * even when both streams reach the same terminal.
 */
#include "server/server_log.h"

#include <cstdio>
#include <mutex>

namespace mossbrick {
namespace {

std::mutex logMutex;

void writeLine(std::FILE* stream, std::string_view line) {
    std::lock_guard lock(logMutex);
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    // Without the flush, lines would sit in the buffer when stdout is a pipe or file.
    std::fflush(stream);
}

}  // namespace

void serverLog(std::string_view line) {
    writeLine(stdout, line);
}
void serverError(std::string_view line) {
    writeLine(stderr, line);
}

}  // namespace mossbrick
