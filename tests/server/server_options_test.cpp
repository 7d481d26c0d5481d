// mossbrick-scored's command line: both GNU spellings of a value, IPv6 in
// brackets, --help and --version, and refusals that name what is wrong.
#include "server/server_options.h"

#include <gtest/gtest.h>

namespace mossbrick::testing {
namespace {

TEST(ServerOptions, ValuesAreReadInBothSpellings) {
    // Mixes "--name=value" with "--name value", where the value is the next argument.
    ParsedOptions parsed =
        parseServerOptions({"--listen=[::1]:9000", "--database", "sqlite:x.db", "--workers=3",
                            "--max-body", "4096", "--max-replay=0", "--header-timeout=2",
                            "--timeout", "7", "--max-connections=100", "--connections-per-address",
                            "5", "--trust-proxy=10.0.0.1, 10.0.0.2", "--uploads-per-minute=0"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    // Refers into parsed, so it is valid only while parsed lives and after the check above has
    // shown that options is set.
    const ServerSettings& s = parsed.options->server;
    // The brackets only separate the address from the port and are not part of the host.
    EXPECT_EQ(s.host, "::1");
    EXPECT_EQ(s.port, 9000);
    EXPECT_EQ(parsed.options->database, "sqlite:x.db");
    EXPECT_EQ(s.workers, 3u);
    EXPECT_EQ(s.maxBodyBytes, 4096u);
    // Zero is a valid value here and for the uploads per minute, while zero workers are refused
    // below.
    EXPECT_EQ(s.maxReplayBytes, 0u);
    EXPECT_EQ(s.headerTimeout, std::chrono::seconds(2));
    EXPECT_EQ(s.readTimeout, std::chrono::seconds(7));
    EXPECT_EQ(s.maxConnections, 100u);
    EXPECT_EQ(s.connectionsPerAddress, 5u);
    // The list is split at the comma and the space after it is dropped.
    EXPECT_EQ(s.trustedProxies, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(s.uploadsPerMinute, 0);

    ParsedOptions v4 = parseServerOptions({"--listen", "0.0.0.0:80"});
    ASSERT_TRUE(v4.options);
    EXPECT_EQ(v4.options->server.host, "0.0.0.0");
    EXPECT_EQ(v4.options->server.port, 80);
}

TEST(ServerOptions, HelpAndVersionPrintAndExitZero) {
    ParsedOptions help = parseServerOptions({"--help"});
    // No options with status 0 means that there is nothing to run but nothing went wrong. Mistakes
    // give no options either, but status 2.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.message.starts_with("usage: mossbrick-scored")) << help.message;
    // A valid option before --version does not keep it from being answered.
    ParsedOptions version = parseServerOptions({"--workers=2", "--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_TRUE(version.message.starts_with("mossbrick-scored ")) << version.message;
}

TEST(ServerOptions, MistakesAreRefusedWithTheirReason) {
    // An IPv6 address without brackets is refused, as is one in brackets without a port. 65536 is
    // one above the highest port, "4x" has a character left over after the number, a proxy must be
    // given as an address and not by name, and --timeout is last, so no argument follows to be its
    // value.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--listen=::1:80"}, "bad value for --listen"},
        {{"--listen=[::1]"}, "bad value for --listen"},
        {{"--listen=host:65536"}, "bad value for --listen"},
        {{"--workers=0"}, "bad value for --workers"},
        {{"--workers=4x"}, "bad value for --workers"},
        {{"--trust-proxy=proxy.example"}, "bad value for --trust-proxy"},
        {{"--timeout"}, "--timeout needs a value"},
        {{"--colour=red"}, "unknown option --colour"},
        {{"stray"}, "stray: unknown argument"},
    };
    for (const auto& [args, reason] : cases) {
        ParsedOptions parsed = parseServerOptions(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_EQ(parsed.exitStatus, 2) << args[0];
        // The newline makes the reason the complete first line. Any text after it is left open.
        EXPECT_TRUE(parsed.message.starts_with("mossbrick-scored: " + reason + "\n"))
            << args[0] << ": " << parsed.message;
    }
}

}  // namespace
}  // namespace mossbrick::testing
