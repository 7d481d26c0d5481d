// The upload against real servers on 127.0.0.1: one that stores what it
// receives, one that refuses, and one that accepts the connection but never
// answers.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "common/log.h"
#include "highscore/upload_form.h"
#include "highscore_ui/score_upload.h"
#include "tests/highscore/highscore_fixtures.h"

namespace mossbrick {
namespace {

using namespace mossbrick::testing;

using Fields = std::vector<std::pair<std::string, std::string>>;

// An HTTP server on an ephemeral port that records the multipart fields of
// each POST in the order they arrived and answers with a fixed status.
class RecordingServer {
  public:
    RecordingServer(int status, std::string reply) {
        server_.Post(
            std::string(kUploadPath),
            [this, status, reply](const httplib::Request& request, httplib::Response& response,
                                  const httplib::ContentReader& read) {
                contentType = request.get_header_value("Content-Type");
                read(
                    [this](const httplib::MultipartFormData& part) {
                        fields.emplace_back(part.name, "");
                        return true;
                    },
                    [this](const char* data, std::size_t length) {
                        fields.back().second.append(data, length);
                        return true;
                    });
                response.status = status;
                response.set_content(reply, "text/plain");
            });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~RecordingServer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(kUploadPath);
    }

    Fields fields;
    std::string contentType;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

HighscoreEntry sampleEntry() {
    HighscoreEntry entry = makeEntry("<b>&", 4711, {1, 2, 0, 3, 1});
    writeText(entry.link, "https://example.org/me");
    return entry;
}

TEST(ScoreUpload, PostsTheEighteenFieldsInOrderAndLogsTheResult) {
    RecordingServer server(200, "stored as entry 12\nsecond line");
    LogCapture logs;
    ScoreServer target;
    target.url = server.url();

    EXPECT_EQ(uploadScore(sampleEntry(), target), 0);
    EXPECT_EQ(server.contentType.rfind("multipart/form-data; boundary=", 0), 0u);
    const std::string mc = std::to_string(uploadCheckNumber(4711, 4, 9, 5));
    EXPECT_EQ(server.fields, (Fields{{"name", "<b>&"},
                                     {"email", ""},
                                     {"avatar", ""},
                                     {"link", "https://example.org/me"},
                                     {"game_style", "1"},
                                     {"game_length", "2"},
                                     {"tile_style", "0"},
                                     {"pheight", "1"},
                                     {"pwidth", "3"},
                                     {"mc", mc},
                                     {"year", "2004"},
                                     {"month", "7"},
                                     {"day", "3"},
                                     {"hour", "9"},
                                     {"minute", "5"},
                                     {"score", "4711"},
                                     {"version", "0.6"},
                                     {"submit", "send"}}));
    // Only the reply's first line is logged; nothing goes out unread.
    EXPECT_EQ(logs.console(), "\nscore upload result:0\nscore server replied: stored as entry 12");
}

TEST(ScoreUpload, ARefusalIsAFailureWithTheServersReasonCutTo200Characters) {
    RecordingServer server(400, "bad check number " + std::string(300, '!'));
    LogCapture logs;
    ScoreServer target;
    target.url = server.url();

    EXPECT_EQ(uploadScore(sampleEntry(), target), 22);  // the HTTP error code of libcurl
    const std::string reason = ("bad check number " + std::string(300, '!')).substr(0, 200);
    EXPECT_EQ(logs.console(), "\nscore upload result:22\nscore server replied: " + reason);
}

TEST(ScoreUpload, AServerThatNeverAnswersEndsAtTheTimeOut) {
    // Listening but never accepting: the kernel completes the connection,
    // the request goes out, and no answer ever comes.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    LogCapture logs;
    ScoreServer target;
    target.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
    target.totalTimeoutMs = 300;
    EXPECT_EQ(uploadScore(sampleEntry(), target), 28);  // libcurl's time-out code
    EXPECT_EQ(logs.console(), "\nscore upload result:28");
    ::close(listener);
}

TEST(ScoreUpload, NoServerIsANonZeroResult) {
    LogCapture logs;
    ScoreServer target;
    target.url = "http://127.0.0.1:1/games/mossbrick/savescore.php";  // nothing listens on port 1
    EXPECT_EQ(uploadScore(sampleEntry(), target), 7);                 // could not connect
    // Anything but plain web transfers is refused before it starts.
    target.url = "file:///etc/passwd";
    EXPECT_NE(uploadScore(sampleEntry(), target), 0);
}

TEST(ScoreUpload, TheAddressComesFromTheEnvironmentWithOurDefaults) {
    ::unsetenv(kScoreUrlVariable);
    ScoreServer fallback = scoreServerFromEnvironment();
    EXPECT_EQ(fallback.url, "http://127.0.0.1:8642/games/mossbrick/savescore.php");
    EXPECT_EQ(fallback.connectTimeoutMs, 10000);
    EXPECT_EQ(fallback.totalTimeoutMs, 30000);
    ::setenv(kScoreUrlVariable, "http://scores.example.org/games/mossbrick/savescore.php", 1);
    EXPECT_EQ(scoreServerFromEnvironment().url,
              "http://scores.example.org/games/mossbrick/savescore.php");
    ::setenv(kScoreUrlVariable, "", 1);
    EXPECT_EQ(scoreServerFromEnvironment().url, fallback.url);
    ::unsetenv(kScoreUrlVariable);
}

}  // namespace
}  // namespace mossbrick
