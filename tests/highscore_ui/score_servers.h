#pragma once
// Score servers on 127.0.0.1 for the upload tests: one that records what it
// receives and answers with a fixed status, and one that takes connections
// and never answers.
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "highscore/upload_form.h"

namespace mossbrick::testing {

using Fields = std::vector<std::pair<std::string, std::string>>;

// An HTTP server on an ephemeral port that records the multipart fields of
// each POST in the order they arrived and answers with a fixed status.
class RecordingServer {
  public:
    // `location`, when given, is sent as the Location header.
    RecordingServer(int status, std::string reply, std::string location = "") {
        server_.Post(std::string(kUploadPath),
                     [this, status, reply, location](const httplib::Request& request,
                                                     httplib::Response& response,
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
                         if (!location.empty()) response.set_header("Location", location);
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

// Listening but never accepting: the kernel completes the connection, the
// request goes out, and no answer ever comes.
class SilentServer {
  public:
    SilentServer() : listener_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no listening socket for the silent server");
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(listener_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

  private:
    int listener_;
    int port_ = 0;
};

}  // namespace mossbrick::testing
