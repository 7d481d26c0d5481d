/*
 * Sends log text through two process-wide stream pointers, which a LogCapture swaps for its own
 * strings. Silence is a flag of each thread. Only logConsole and logError test it, so text written
 * straight to consoleLog() or errorLog() still appears.
 */
#include "common/log.h"

#include <algorithm>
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

std::string logSafeText(std::string_view text, std::size_t limit) {
    std::size_t end = std::min(text.size(), limit);
    // text[end] is the first byte cut off. With "aé" (3 bytes) and limit 2 it is a continuation
    // byte, so end drops to 1 and the result is "a... (3 bytes)".
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string safe;
    safe.reserve(end + 32);
    for (char c : text.substr(0, end)) {
        // Where char is signed, UTF-8 bytes would compare below 32 and turn into "?".
        const auto byte = static_cast<unsigned char>(c);
        safe += byte < 32 || byte == 127 ? '?' : c;
    }
    if (end < text.size()) safe += "... (" + std::to_string(text.size()) + " bytes)";
    return safe;
}

ThreadLogSilence::ThreadLogSilence() : previous_(threadSilenced) {
    threadSilenced = true;
}
ThreadLogSilence::~ThreadLogSilence() {
    threadSilenced = previous_;
}

// Nested captures must end in reverse order.
LogCapture::LogCapture() : previousConsole_(consoleTarget), previousError_(errorTarget) {
    consoleTarget = &console_;
    errorTarget = &error_;
}

LogCapture::~LogCapture() {
    consoleTarget = previousConsole_;
    errorTarget = previousError_;
}

void LogCapture::clear() {
    console_.str({});
    error_.str({});
}

}  // namespace mossbrick
