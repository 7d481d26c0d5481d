/*
 * Turns the argument list into settings by walking it in pairs of option and value, starting from
 * the defaults in ServerOptions. Numbers pass through parseCount, which holds each to the range
 * given at the call. The first problem ends the walk with nullopt and a message that includes the
 * usage text, so a caller never sees half-read options. When an option is repeated, the last value
 * wins.
 */
#include "server/server_options.h"

#include <charconv>

namespace mossbrick {
namespace {

constexpr std::string_view kUsage =
    "usage: mossbrick-scored [--listen HOST:PORT] [--database DATABASE] [options]\n"
    "  --listen HOST:PORT        address to serve on (default 127.0.0.1:8642; port 0: any free)\n"
    "  --database DATABASE       sqlite:FILE (default sqlite:scores.db) or\n"
    "                            postgresql://USER@HOST/DB (password in ~/.pgpass or PGPASSWORD)\n"
    "  --workers N               worker threads (default 16)\n"
    "  --uploads-per-minute N    uploads allowed per client address (default 20, 0: no limit)\n"
    "  --max-body BYTES          largest upload accepted (default 16384)\n"
    "  --timeout SECONDS         read and write time-out per request (default 10)\n";

// Succeeds only if the whole text is one number within the range: "12x" stops before the end, "+5"
// and an empty text do not parse, and a number too large for long sets the error. A number out of
// range is still written to `value`, so callers must look at the result first.
bool parseCount(const std::string& text, long minimum, long maximum, long& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= minimum &&
           value <= maximum;
}

}  // namespace

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string& message, bool& helpAsked) {
    ServerOptions options;
    helpAsked = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            helpAsked = true;
            message = kUsage;
            return std::nullopt;
        }
        // Every option but help takes a value, so the last argument cannot stand alone. This test
        // comes before the name is looked up and guards the read of args[++i].
        if (i + 1 >= args.size()) {
            message = "mossbrick-scored: " + option +
                      (option.starts_with("--") ? " needs a value\n" : ": unknown argument\n") +
                      std::string(kUsage);
            return std::nullopt;
        }
        // Moves past the value as well, so the loop's own step lands on the next option. The value
        // is taken whatever it looks like, even "--help".
        const std::string& value = args[++i];
        long number = 0;
        bool ok = true;
        if (option == "--listen") {
            // The last colon separates the port, so a host may contain colons itself: "::1:8642"
            // gives host "::1" and port 8642. ":8642" is refused because its host is empty.
            std::size_t colon = value.rfind(':');
            ok = colon != std::string::npos && colon > 0 &&
                 parseCount(value.substr(colon + 1), 0, 65535, number);
            if (ok) {
                options.server.host = value.substr(0, colon);
                options.server.port = static_cast<int>(number);
            }
        } else if (option == "--database") {
            ok = !value.empty();
            options.database = value;
        } else if (option == "--workers") {
            ok = parseCount(value, 1, 1024, number);
            // Assigned before `ok` is tested, here and in the branches below; a bad number does no
            // harm because the options are then dropped.
            options.server.workers = static_cast<std::size_t>(number);
        } else if (option == "--uploads-per-minute") {
            ok = parseCount(value, 0, 1000000, number);
            options.server.uploadsPerMinute = static_cast<int>(number);
        } else if (option == "--max-body") {
            ok = parseCount(value, 1024, 1 << 24, number);
            options.server.maxBodyBytes = static_cast<std::size_t>(number);
        } else if (option == "--timeout") {
            ok = parseCount(value, 1, 3600, number);
            options.server.readTimeout = options.server.writeTimeout = std::chrono::seconds(number);
        } else {
            message = "mossbrick-scored: unknown option " + option + "\n" + std::string(kUsage);
            return std::nullopt;
        }
        if (!ok) {
            message = "mossbrick-scored: bad value for " + option + "\n" + std::string(kUsage);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace mossbrick
