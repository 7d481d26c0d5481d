/*
 * Writes log text through two global stream pointers, which LogCapture redirects, unless a flag
 * silences the calling thread. The flag acts in logConsole and logError only; text sent straight
 * to the streams ignores it.
 */
#include "common/log.h"

#include <iostream>

namespace mossbrick {
namespace {
std::ostream* consoleTarget = &std::cout;
std::ostream* errorTarget = &std::cerr;
thread_local bool threadSilenced = false;
}  // namespace

std::ostream& consoleLog() {
    return *consoleTarget;
}
std::ostream& errorLog() {
    return *errorTarget;
}

void logConsole(std::string_view text) {
    if (!threadSilenced) consoleLog() << text << std::flush;
}
void logError(std::string_view text) {
    if (!threadSilenced) errorLog() << text << std::flush;
}

// Keeping the earlier flag lets silences nest: when an inner one ends, the thread stays silent.
ThreadLogSilence::ThreadLogSilence() : previous_(threadSilenced) {
    threadSilenced = true;
}
ThreadLogSilence::~ThreadLogSilence() {
    threadSilenced = previous_;
}

LogCapture::LogCapture() : previousConsole_(consoleTarget), previousError_(errorTarget) {
    consoleTarget = &console_;
    errorTarget = &error_;
}

// Captures must end in reverse order of creation, since each puts back the targets it found.
LogCapture::~LogCapture() {
    consoleTarget = previousConsole_;
    errorTarget = previousError_;
}

void LogCapture::clear() {
    console_.str({});
    error_.str({});
}

}  // namespace mossbrick
