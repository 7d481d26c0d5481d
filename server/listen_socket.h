#pragma once
// The score server's listening socket and the thread that accepts from it.
// The server accepts its connections itself and hands each to the HTTP
// library, so that stopping is only a matter of ending this thread: what is
// already waiting in the listen queue is still handed over, nothing new is.
#include <sys/socket.h>

#include <functional>
#include <string>
#include <thread>

namespace mossbrick {

// A non-blocking listening socket for host:port (port 0: any free one); -1
// with the reason logged on failure.
int listenOn(const std::string& host, int port);
// The port a listening socket is bound to.
int boundPort(int socket);

class Acceptor {
  public:
    // Takes an accepted, non-blocking socket and its peer's address.
    using Take = std::function<void(int socket, const sockaddr* address, socklen_t length)>;

    // Starts accepting from `socket`, which the acceptor now owns.
    Acceptor(int socket, Take take);
    // Stops, as stop() does.
    ~Acceptor();
    Acceptor(const Acceptor&) = delete;
    Acceptor& operator=(const Acceptor&) = delete;

    // Ends the thread, hands over the connections already waiting and
    // closes the socket; safe to call more than once (from one thread).
    void stop();

  private:
    void acceptWaiting();
    void loop();

    int socket_;
    int wake_;  // an eventfd that ends the loop
    Take take_;
    std::thread thread_;
};

}  // namespace mossbrick
