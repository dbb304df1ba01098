/*
 * Runs a small TCP server on loopback: one thread accepts clients and gives each its own thread,
 * which reads a request head and then hands the socket to the script. Waits are polls of 20 ms, so
 * the threads notice stopping_ soon after the destructor sets it. The destructor joins the
 * acceptor first, so that the list of connection threads can't grow while it is joined in turn.
 */
#include "raw_peer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::testing {

bool RawPeer::Connection::send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a write to a
    // closed socket return an error; otherwise SIGPIPE could end the whole test process.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

void RawPeer::Connection::hold() {
  while (!stopping_) {
    // POLLIN is not asked for, so unread bytes from the client don't end the wait.
    pollfd p{fd_, POLLRDHUP, 0};
    if (::poll(&p, 1, 20) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) return;
  }
}

RawPeer::RawPeer(Script script) : script_(std::move(script)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0, which lets the system pick a free one; getsockname then reads it back for
  // base().
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("raw peer: cannot listen");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
}

RawPeer::~RawPeer() {
  stopping_ = true;
  acceptor_.join();
  for (auto& t : connections_)
    t.join();
  ::close(listener_);
}

std::string RawPeer::base() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void RawPeer::acceptLoop() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    const std::lock_guard lock(mutex_);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void RawPeer::serve(int fd) {
  std::string head;
  char chunk[1024];
  while (head.find("\r\n\r\n") == std::string::npos && !stopping_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) break;
    head.append(chunk, static_cast<std::size_t>(n));
  }
  // A client that goes before its head is complete is neither counted nor given the script.
  if (head.find("\r\n\r\n") != std::string::npos) {
    ++requests_;
    Connection connection(fd, stopping_);
    script_(connection);
  }
  ::close(fd);
}

}  // namespace engine::testing
