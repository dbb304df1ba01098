#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// A peer on a free loopback port that reads each request's head and then plays a script on the
// raw socket: whatever bytes, at whatever pace, a hostile or broken server might send. A script
// that holds the connection should return once stopping() turns true.
class RawPeer {
 public:
  class Connection {
   public:
    Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    // False once the client has gone.
    bool send(const std::string& bytes);
    bool stopping() const { return stopping_; }
    // Waits until the peer goes (the client is left hanging).
    void hold();

   private:
    int fd_;
    const std::atomic<bool>& stopping_;
  };
  using Script = std::function<void(Connection&)>;

  explicit RawPeer(Script script);
  ~RawPeer();
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  // "http://127.0.0.1:PORT/"
  std::string base() const;
  // How many request heads have been read so far.
  int requests() const { return requests_; }

 private:
  void acceptLoop();
  void serve(int fd);

  Script script_;
  int listener_ = -1;
  unsigned short port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace engine::testing
