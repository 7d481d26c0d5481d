#pragma once
// The game's two text logs: ConsoleLog is standard output, ErrorLog standard
// error. Our own lines start with "\n" instead of ending with it, so callers
// pass the text exactly as it should appear. Tests may point either log at a
// stream of their own with LogCapture.
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace mossbrick {

std::ostream& consoleLog();
std::ostream& errorLog();

// Writes text to the log and flushes, so that lines are in order with the
// other log and survive a crash.
void logConsole(std::string_view text);
void logError(std::string_view text);

// Text from outside the game (a file's value, a server's reply) made fit for
// one log line: every control character (a byte below 32 or 127, so ESC and
// BEL never reach the player's terminal) becomes "?", and text longer than
// `limit` bytes is cut there (never inside a UTF-8 character) and ends in
// "... (N bytes)" with its full length.
std::string logSafeText(std::string_view text, std::size_t limit);

// Silences both logs on the calling thread for the lifetime of the object:
// for work done ahead on another thread whose failures are left for the
// main thread to meet again and report in their usual place.
class ThreadLogSilence {
  public:
    ThreadLogSilence();
    ~ThreadLogSilence();
    ThreadLogSilence(const ThreadLogSilence&) = delete;
    ThreadLogSilence& operator=(const ThreadLogSilence&) = delete;

  private:
    bool previous_;
};

// Redirects both logs into strings for the lifetime of the object.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string console() const { return console_.str(); }
    std::string error() const { return error_.str(); }
    void clear();

  private:
    std::ostringstream console_;
    std::ostringstream error_;
    std::ostream* previousConsole_;
    std::ostream* previousError_;
};

}  // namespace mossbrick
