/*
 * The constructor binds and listens before it starts the single thread that serves, so a client
 * can connect as soon as the object exists. That thread takes a connection, reads up to the blank
 * line that ends a request's headers, then answers and closes, or holds the connection open. The
 * stop flag and the request counter change while it runs, so both are atomic.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the connectivity check: it answers every request
// with `status` ("200 OK"), or, with `silent`, accepts and never answers. It listens on a free
// port (`address()`), serves until destroyed, and handles one connection at a time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace tf::test {

class LoopbackHttpServer {
public:
  explicit LoopbackHttpServer(std::string status = "200 OK", bool silent = false)
      : status_(std::move(status)), silent_(silent) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads the choice back.
    a.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t length = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    // The loops wait in short polls, so they soon see the flag. The join comes before the close
    // because the thread uses the descriptor until it ends.
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  int port() const { return port_; }
  std::string address(const std::string& path = "/generate_204") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_; }

private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) != 1) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      // Counted on accept, so a connection that sends nothing counts too.
      ++requests_;
      std::string request;
      char buffer[512];
      // The blank line may arrive split over several reads, so the bytes are gathered first.
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd c{client, POLLIN, 0};
        if (poll(&c, 1, 500) != 1) break;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
      }
      if (silent_) {
        while (!stop_) {
          pollfd c{client, POLLIN, 0};
          if (poll(&c, 1, 20) == 1 && recv(client, buffer, sizeof buffer, 0) <= 0) break;
        }
      } else {
        std::string answer = "HTTP/1.1 " + status_ + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a client that has hung up into an error return instead of a SIGPIPE.
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      close(client);
    }
  }

  std::string status_;
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

} // namespace tf::test
