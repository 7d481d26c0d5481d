#pragma once
// mossbrick-scored's command line: where to listen, which database, and the
// limits. Every option has a default, so the program runs without any.
#include <optional>
#include <string>
#include <vector>

#include "server/score_http_server.h"

namespace mossbrick {

struct ServerOptions {
    ServerSettings server;
    std::string database = "sqlite:scores.db";
};

// Reads the arguments after the program name. nullopt with `message` set to
// the usage text (for --help, `message` is the usage and `helpAsked` true)
// or to what is wrong.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args,
                                                std::string& message, bool& helpAsked);

}  // namespace mossbrick
