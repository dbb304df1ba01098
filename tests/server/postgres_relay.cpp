/*
 * Relays bytes between Unix socket clients and the database's own socket, with a switch that
 * stalls the traffic while the connections stay open. One thread accepts clients, and each client
 * gets a thread that connects onward and copies both ways until either side ends. The threads
 * share the atomic flags and, under the mutex, the list of sockets through which the destructor
 * wakes them.
 */
#include "postgres_relay.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace lumora::server::testing {

namespace {

// PostgreSQL's socket for its default port.
constexpr const char* kSocketName = ".s.PGSQL.5432";

sockaddr_un socketAddress(const std::filesystem::path& dir) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const std::string path = (dir / kSocketName).string();
  // Equality is refused too, since the copy below needs one more byte for the terminating null.
  if (path.size() >= sizeof a.sun_path) throw std::runtime_error("socket path too long: " + path);
  std::memcpy(a.sun_path, path.c_str(), path.size() + 1);
  return a;
}

}  // namespace

PostgresRelay::PostgresRelay(const std::filesystem::path& dir, const std::filesystem::path& target)
    : dir_(dir), target_(target) {
  std::filesystem::create_directories(dir_);
  // bind() fails on a path that already exists, such as a socket file left by an earlier run.
  std::filesystem::remove(dir_ / kSocketName);
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un a = socketAddress(dir_);
  if (::bind(listener_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
      ::listen(listener_, 64) != 0) {
    throw std::runtime_error("cannot listen at " + (dir_ / kSocketName).string());
  }
  acceptor_ = std::thread([this] { acceptLoop(); });
}

PostgresRelay::~PostgresRelay() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  ::close(listener_);
  {
    // Released before the joins, because a pipe still starting needs this lock to register its
    // server socket.
    const std::lock_guard lock(mutex_);
    for (int s : sockets_)
      ::shutdown(s, SHUT_RDWR);
  }
  // With the acceptor joined, nothing adds to this list any more, so it is walked without the
  // lock.
  for (auto& t : pipes_)
    t.join();
  // Closed only after the joins, so that no pipe uses a descriptor number the system has since
  // given to something else.
  for (int s : sockets_)
    ::close(s);
}

std::string PostgresRelay::address(const std::string& databaseAddress) const {
  const std::string from = "host=" + target_.string();
  std::string out = databaseAddress;
  const auto at = out.find(from);
  if (at == std::string::npos) throw std::runtime_error("no socket folder in " + databaseAddress);
  return out.replace(at, from.size(), "host=" + dir_.string());
}

void PostgresRelay::acceptLoop() {
  for (;;) {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0 || stopping_) {
      if (client >= 0) ::close(client);
      return;
    }
    const std::lock_guard lock(mutex_);
    sockets_.push_back(client);
    pipes_.emplace_back([this, client] { pipe(client); });
  }
}

void PostgresRelay::pipe(int client) {
  const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  {
    const std::lock_guard lock(mutex_);
    sockets_.push_back(server);
  }
  const sockaddr_un a = socketAddress(target_);
  if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0) pass(client, server);
  // Either side gone: so is the other.
  ::shutdown(client, SHUT_RDWR);
  ::shutdown(server, SHUT_RDWR);
}

void PostgresRelay::pass(int client, int server) {
  char buffer[16384];
  while (!stopping_) {
    if (hung_) {
      // Nothing passes either way: the bytes wait in the sockets' buffers.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    // The 50 ms limit lets an idle connection notice hang() or the destructor.
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (::poll(fds, 2, 50) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) return;
      // send() may take only part of the bytes, so the rest is offered again from where it
      // stopped.
      for (ssize_t sent = 0; sent < n;) {
        const ssize_t w =
            ::send(fds[1 - i].fd, buffer + sent, static_cast<std::size_t>(n - sent), MSG_NOSIGNAL);
        if (w <= 0) return;
        sent += w;
      }
    }
  }
}

}  // namespace lumora::server::testing
