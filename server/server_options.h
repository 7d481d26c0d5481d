#pragma once
// mossbrick-scored's command line, in the GNU conventions: --name=value or
// --name value, --help, --version. Every option has a default, so the
// program runs without any.
#include <optional>
#include <string>
#include <vector>

#include "server/score_http_server.h"

namespace mossbrick {

struct ServerOptions {
    ServerSettings server;
    std::string database = "sqlite:scores.db";
};

// What the command line asks for: to serve, or to print `message` and exit
// with `exitStatus` (the usage for --help, the version, or what is wrong).
struct ParsedOptions {
    std::optional<ServerOptions> options;
    std::string message;
    int exitStatus = 0;
};

// Reads the arguments after the program name.
ParsedOptions parseServerOptions(const std::vector<std::string>& args);

}  // namespace mossbrick
