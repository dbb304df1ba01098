#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lumora::testing {

// A small HTTP peer on a free loopback port, for every test that stands in for a service (the game
// server, Facebook) that answers every request with a function of the
// test's own, and writes down what it was asked. Each connection carries one exchange. The
// handler runs on the connection's own thread, so it may take its time.
class ScriptedPeer {
 public:
  struct Request {
    std::string method;
    std::string target;  // path and query, exactly as sent
    std::string authorization;
    std::string body;
  };
  struct Response {
    int status = 200;
    std::string body;
    // Leaves the request unanswered, its connection open, until the peer goes: a stalled service.
    bool hold = false;
    std::string contentType = "application/json";
    // Holds the reply until releaseLate() or the peer goes, then sends it.
    bool late = false;
    // Closes the connection once this many bytes of the whole reply (head and body) have gone.
    std::optional<std::size_t> cutAfter;
  };
  using Handler = std::function<Response(const Request&)>;

  explicit ScriptedPeer(Handler handler);
  ~ScriptedPeer();
  ScriptedPeer(const ScriptedPeer&) = delete;
  ScriptedPeer& operator=(const ScriptedPeer&) = delete;

  // "http://127.0.0.1:PORT/"
  std::string base() const;
  std::vector<Request> requests() const;
  // Sends every reply held as late.
  void releaseLate();
  // How many replies wait for releaseLate().
  int lateHeld() const;

 private:
  // The sockets, kept out of this header so that only the peer's own file pays for Asio.
  struct Listener;
  void acceptLoop();

  Handler handler_;
  std::unique_ptr<Listener> listener_;
  unsigned short port_ = 0;
  std::atomic<bool> stopping_{false};
  int lateRelease_ = 0;  // bumped by releaseLate()
  int lateHeld_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::vector<Request> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_thread_;
};

}  // namespace lumora::testing
