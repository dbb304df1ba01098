/*
 * Runs a small HTTP server on blocking sockets: one thread accepts, and each connection gets a
 * thread that reads a request, records it, asks the handler and replies. One mutex guards the
 * record, the thread list and the counts of late replies, and one condition variable wakes held
 * and late replies alike. The destructor joins the acceptor before the connection threads, because
 * the acceptor is what adds to their list.
 */
#include "support/scripted_peer.hpp"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <sstream>

namespace lumora::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

struct ScriptedPeer::Listener {
  asio::io_context io;
  // Port 0 lets the system pick a free one, which the constructor reads back. The acceptor is
  // built on io, so io must be declared first.
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};

  static void serve(ScriptedPeer& peer, tcp::socket socket);
};

ScriptedPeer::ScriptedPeer(Handler handler)
    : handler_(std::move(handler)), listener_(std::make_unique<Listener>()) {
  port_ = listener_->acceptor.local_endpoint().port();
  acceptor_thread_ = std::thread([this] { acceptLoop(); });
}

ScriptedPeer::~ScriptedPeer() {
  {
    // The lock matters although the flag is atomic: without it a reply could check the flag, miss
    // the notify and then sleep for good.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  // Wake the blocking accept with one last connection of our own.
  boost::system::error_code ec;
  tcp::socket wake(listener_->io);
  wake.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
  acceptor_thread_.join();
  std::vector<std::thread> connections;
  {
    const std::lock_guard lock(mutex_);
    // Taken out of the lock before joining, since threads that are still finishing may need the
    // mutex.
    connections.swap(connections_);
  }
  for (auto& t : connections)
    t.join();
}

std::string ScriptedPeer::base() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::vector<ScriptedPeer::Request> ScriptedPeer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void ScriptedPeer::releaseLate() {
  {
    const std::lock_guard lock(mutex_);
    // A count rather than a flag: a reply that began waiting at 2 leaves at 3, while one held
    // after that waits for 4.
    ++lateRelease_;
  }
  stopped_.notify_all();
}

int ScriptedPeer::lateHeld() const {
  const std::lock_guard lock(mutex_);
  return lateHeld_;
}

void ScriptedPeer::acceptLoop() {
  while (!stopping_) {
    boost::system::error_code ec;
    tcp::socket socket(listener_->io);
    listener_->acceptor.accept(socket, ec);
    if (ec || stopping_) continue;
    const std::lock_guard lock(mutex_);
    connections_.emplace_back(
        [this, s = std::move(socket)]() mutable { Listener::serve(*this, std::move(s)); });
  }
}

void ScriptedPeer::Listener::serve(ScriptedPeer& peer, tcp::socket socket) {
  boost::beast::flat_buffer buffer;
  http::request<http::string_body> req;
  boost::system::error_code ec;
  http::read(socket, buffer, req, ec);
  if (ec) return;
  Request seen{std::string(req.method_string()), std::string(req.target()),
               std::string(req[http::field::authorization]), req.body()};
  {
    const std::lock_guard lock(peer.mutex_);
    peer.requests_.push_back(seen);
  }
  // Called without the lock, so a slow handler does not stop other connections from being
  // recorded.
  const Response answer = peer.handler_(seen);
  if (answer.hold) {
    std::unique_lock lock(peer.mutex_);
    peer.stopped_.wait(lock, [&peer] { return peer.stopping_.load(); });
    return;
  }
  if (answer.late) {
    std::unique_lock lock(peer.mutex_);
    const int release = peer.lateRelease_;
    // Counted under the same lock that read the release number, so once lateHeld() shows this
    // reply, the next releaseLate() frees it.
    ++peer.lateHeld_;
    peer.stopped_.wait(lock, [&] { return peer.stopping_ || peer.lateRelease_ != release; });
    --peer.lateHeld_;
  }
  http::response<http::string_body> res{static_cast<http::status>(answer.status), req.version()};
  res.set(http::field::content_type, answer.contentType);
  res.keep_alive(false);
  res.body() = answer.body;
  // Sets the length from the full body, so a reply cut short below still promises all of it.
  res.prepare_payload();
  if (answer.cutAfter) {
    // Serialised whole, then cut short: the peer dies in the middle of its reply.
    std::ostringstream whole;
    whole << res;
    const std::string bytes = std::move(whole).str();
    asio::write(socket, asio::buffer(bytes.data(), std::min(*answer.cutAfter, bytes.size())), ec);
  } else {
    http::write(socket, res, ec);
  }
  socket.shutdown(tcp::socket::shutdown_both, ec);
}

}  // namespace lumora::testing
