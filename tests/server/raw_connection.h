#pragma once
// A plain TCP connection to the server under test, for requests no HTTP
// client would send: trickled bytes, idle sockets, hostile framing.
#include <chrono>
#include <string>
#include <string_view>

namespace mossbrick::testing {

class RawConnection {
  public:
    // Connects to 127.0.0.1:port, from `from` (another loopback address such
    // as 127.0.0.2 stands for a second client machine) when given.
    explicit RawConnection(int port, const char* from = nullptr);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return connected_; }
    // False once the server has closed or reset the connection.
    bool send(std::string_view bytes);
    // What arrives until the server closes the connection or `wait` passes.
    std::string receive(std::chrono::milliseconds wait);
    // True when the server has closed the connection (reading gives
    // end-of-file or a reset) within `wait`, false while it stays open.
    bool closedWithin(std::chrono::milliseconds wait);

  private:
    int socket_ = -1;
    bool connected_ = false;
};

}  // namespace mossbrick::testing
