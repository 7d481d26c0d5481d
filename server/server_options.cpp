/*
 * Turns the command line into server settings, or into a message to print and an exit status.
 * parseServerOptions walks the arguments with getopt_long and hands each code that carries a value
 * to apply, which range-checks the text and writes it into one ServerOptions. The first bad
 * argument ends the walk, and the settings reach the caller only when the whole line was good. A
 * new option needs an enumerator, a row in kOptions, a case in apply and a line in the usage text.
 */
#include "server/server_options.h"

#include <getopt.h>

#include <charconv>
#include <mutex>

#include "server/client_address.h"

#ifndef MOSSBRICK_VERSION
// Must be a string literal, since the --version answer joins it to its neighbours at compile time.
#define MOSSBRICK_VERSION "unknown"
#endif

namespace mossbrick {
namespace {

// The defaults quoted here are only text; parsing starts from the initial values of ServerOptions,
// so a changed default has to be changed in both places.
constexpr std::string_view kUsage =
    "usage: mossbrick-scored [--listen HOST:PORT] [--database DATABASE] [options]\n"
    "  --listen HOST:PORT        address to serve on (default 127.0.0.1:8642; [::1]:PORT for\n"
    "                            IPv6; port 0: any free)\n"
    "  --database DATABASE       sqlite:FILE (default sqlite:scores.db) or\n"
    "                            postgresql://USER@HOST/DB (password in ~/.pgpass or PGPASSWORD)\n"
    "  --workers N               threads storing uploads, and as many reading lists (default 16)\n"
    "  --uploads-per-minute N    uploads allowed per client address (default 20, 0: no limit)\n"
    "  --max-body BYTES          largest upload accepted (default 16384)\n"
    "  --max-replay BYTES        what an upload's replay may add to that (default 262144)\n"
    "  --header-timeout SECONDS  time for a request's line and headers (default 5)\n"
    "  --timeout SECONDS         time for a request's body, and for answering (default 10)\n"
    "  --max-connections N       open connections in all (default 4096)\n"
    "  --connections-per-address N  open connections per client address (default 64;\n"
    "                            127.0.0.1, ::1 and trusted proxies are exempt)\n"
    "  --trust-proxy ADDR[,ADDR...]  reverse proxies whose X-Forwarded-For names the client\n"
    "  --help                    this text\n"
    "  --version                 the program's version\n";

// Starting at 1000 keeps these codes clear of the characters getopt_long also returns, such as 'h'
// and '?'.
enum Option {
    kListen = 1000,
    kDatabase,
    kWorkers,
    kUploadsPerMinute,
    kMaxBody,
    kMaxReplay,
    kHeaderTimeout,
    kTimeout,
    kMaxConnections,
    kConnectionsPerAddress,
    kTrustProxy,
    kHelp,
    kVersion,
};

// The null third field makes getopt_long return the fourth as its result; the row of zeros marks
// the end of the table.
constexpr option kOptions[] = {
    {"listen", required_argument, nullptr, kListen},
    {"database", required_argument, nullptr, kDatabase},
    {"workers", required_argument, nullptr, kWorkers},
    {"uploads-per-minute", required_argument, nullptr, kUploadsPerMinute},
    {"max-body", required_argument, nullptr, kMaxBody},
    {"max-replay", required_argument, nullptr, kMaxReplay},
    {"header-timeout", required_argument, nullptr, kHeaderTimeout},
    {"timeout", required_argument, nullptr, kTimeout},
    {"max-connections", required_argument, nullptr, kMaxConnections},
    {"connections-per-address", required_argument, nullptr, kConnectionsPerAddress},
    {"trust-proxy", required_argument, nullptr, kTrustProxy},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The whole text must be a decimal number: "12x" fails because parsing stops before the end, and
// an empty text fails with an error. The value may already be overwritten when this returns false.
bool parseCount(const std::string& text, long minimum, long maximum, long& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= minimum &&
           value <= maximum;
}

// HOST:PORT, with an IPv6 address in brackets.
bool parseListen(const std::string& value, ServerSettings& settings) {
    // The last colon separates the port, so "[::1]:8642" splits into "[::1]" and "8642".
    std::size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = value.substr(0, colon);
    if (host.starts_with('[')) {
        // Fewer than three characters would mean empty brackets, "[]".
        if (!host.ends_with(']') || host.size() < 3) return false;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string::npos) {
        return false;  // an IPv6 address needs its brackets
    }
    long port = 0;
    if (!parseCount(value.substr(colon + 1), 0, 65535, port)) return false;
    // Written only once both halves have passed, so a bad value leaves the settings untouched.
    settings.host = host;
    settings.port = static_cast<int>(port);
    return true;
}

bool parseProxies(const std::string& value, std::vector<std::string>& proxies) {
    // A repeated option replaces the earlier list instead of extending it.
    proxies.clear();
    std::size_t start = 0;
    // With <= a trailing comma still yields a last, empty item, which goes through
    // canonicalAddress like the others instead of being dropped.
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        std::string item = value.substr(start, comma == std::string::npos ? comma : comma - start);
        std::optional<std::string> address = canonicalAddress(item);
        if (!address) return false;
        proxies.push_back(*address);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !proxies.empty();
}

// Applies one option's value; false when the value is bad.
bool apply(int option, const std::string& value, ServerOptions& options) {
    ServerSettings& s = options.server;
    long number = 0;
    switch (option) {
        case kListen:
            return parseListen(value, s);
        case kDatabase:
            options.database = value;
            return !value.empty();
        case kWorkers:
            if (!parseCount(value, 1, 1024, number)) return false;
            s.workers = static_cast<std::size_t>(number);
            return true;
        case kUploadsPerMinute:
            if (!parseCount(value, 0, 1000000, number)) return false;
            s.uploadsPerMinute = static_cast<int>(number);
            return true;
        case kMaxBody:
            // 1 << 24 is 16777216 bytes, or 16 MiB.
            if (!parseCount(value, 1024, 1 << 24, number)) return false;
            s.maxBodyBytes = static_cast<std::size_t>(number);
            return true;
        case kMaxReplay:
            if (!parseCount(value, 0, 1 << 24, number)) return false;
            s.maxReplayBytes = static_cast<std::size_t>(number);
            return true;
        case kHeaderTimeout:
            if (!parseCount(value, 1, 3600, number)) return false;
            s.headerTimeout = std::chrono::seconds(number);
            return true;
        case kTimeout:
            if (!parseCount(value, 1, 3600, number)) return false;
            // One option sets both limits, for reading the body and for writing the answer.
            s.readTimeout = s.writeTimeout = std::chrono::seconds(number);
            return true;
        case kMaxConnections:
            if (!parseCount(value, 1, 1000000, number)) return false;
            s.maxConnections = static_cast<std::size_t>(number);
            return true;
        case kConnectionsPerAddress:
            if (!parseCount(value, 1, 1000000, number)) return false;
            s.connectionsPerAddress = static_cast<std::size_t>(number);
            return true;
        case kTrustProxy:
            return parseProxies(value, s.trustedProxies);
    }
    return false;
}

std::string optionName(int option) {
    for (const struct option& o : kOptions) {
        if (o.val == option) return std::string("--") + o.name;
    }
    return "?";
}

}  // namespace

ParsedOptions parseServerOptions(const std::vector<std::string>& args) {
    // getopt_long keeps its place in globals.
    static std::mutex getoptMutex;
    // Held until return, because optind, optopt and optarg are read throughout the loop.
    std::lock_guard lock(getoptMutex);
    std::vector<std::string> copies;
    copies.push_back("mossbrick-scored");
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only after copies is complete; a later push_back could move the strings
    // and leave argv dangling.
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);

    ParsedOptions parsed;
    ServerOptions options;
    // Leaves parsed.options empty, which tells the caller to print the message and exit.
    auto wrong = [&](const std::string& what) {
        parsed.message = "mossbrick-scored: " + what + "\n" + std::string(kUsage);
        parsed.exitStatus = 2;
        return parsed;
    };
    optind = 0;  // start afresh (GNU)
    opterr = 0;  // the messages below name the option
    int argc = static_cast<int>(argv.size() - 1);
    for (;;) {
        // Remembers which argument this step begins with, as getopt_long advances optind; after
        // the reset to 0 the first one is argv[1].
        int before = optind == 0 ? 1 : optind;
        // The leading "+" stops at the first argument that is not an option, which the check after
        // the loop then reports.
        int option = getopt_long(argc, argv.data(), "+h", kOptions, nullptr);
        if (option == -1) break;
        // Answers at once, so arguments after --help are not examined, while a bad one before it
        // has already been reported.
        if (option == kHelp || option == 'h') {
            parsed.message = kUsage;
            return parsed;
        }
        if (option == kVersion) {
            parsed.message = "mossbrick-scored " MOSSBRICK_VERSION "\n";
            return parsed;
        }
        if (option == '?' || option == ':') {
            // An option written as "--foo=3" is reported as "--foo".
            std::string given = before < argc ? argv[before] : "?";
            bool known = optopt != 0 && optopt != '?';
            return wrong((known ? optionName(optopt) + " needs a value"
                                : "unknown option " + given.substr(0, given.find('='))));
        }
        // optarg points into copies, and apply receives its own string. getopt_long accepts
        // unambiguous abbreviations, so a bad "--work=x" is reported under the full name,
        // --workers.
        if (!apply(option, optarg ? optarg : "", options))
            return wrong("bad value for " + optionName(option));
    }
    if (optind < argc) return wrong(std::string(argv[optind]) + ": unknown argument");
    parsed.options = std::move(options);
    return parsed;
}

}  // namespace mossbrick
