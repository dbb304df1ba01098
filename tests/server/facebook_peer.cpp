#include <utility>  // before Asio, whose awaitable.hpp needs std::exchange

#include "facebook_peer.hpp"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace lumora::server::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

struct FacebookPeer::Listener {
  asio::io_context io;
  tcp::acceptor acceptor{io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};

  static void serve(FacebookPeer& peer, tcp::socket socket);
};

FacebookPeer::FacebookPeer(std::vector<std::pair<std::string, std::string>> tokenUsers)
    : tokenUsers_(std::move(tokenUsers)), listener_(std::make_unique<Listener>()) {
  port_ = listener_->acceptor.local_endpoint().port();
  acceptor_thread_ = std::thread([this] { acceptLoop(); });
}

FacebookPeer::~FacebookPeer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    released_ = true;
  }
  changed_.notify_all();
  boost::system::error_code ec;
  tcp::socket wake(listener_->io);
  wake.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_), ec);
  acceptor_thread_.join();
  for (auto& t : connections_)
    t.join();
}

std::string FacebookPeer::base() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/graph/";
}

bool FacebookPeer::waitForHeld(int count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ >= count; });
}

void FacebookPeer::release() {
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

void FacebookPeer::acceptLoop() {
  for (;;) {
    boost::system::error_code ec;
    tcp::socket socket(listener_->io);
    listener_->acceptor.accept(socket, ec);
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (!ec) {
      connections_.emplace_back(
          [this, s = std::move(socket)]() mutable { Listener::serve(*this, std::move(s)); });
    }
  }
}

std::pair<int, std::string> FacebookPeer::answer(const std::string& target) {
  const auto tokenAt = target.find("access_token=");
  const std::string token = tokenAt == std::string::npos ? "" : target.substr(tokenAt + 13);
  const bool friends = target.rfind("/graph/me/friends?", 0) == 0;
  if (token.rfind("SLOW", 0) == 0 || (friends && token.rfind("LATEFRIENDS", 0) == 0)) {
    std::unique_lock lock(mutex_);
    ++held_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    --held_;
  }
  for (const auto& [known, user] : tokenUsers_) {
    if (known != token) continue;
    if (friends) return {200, R"({"data":[]})"};
    return {200, R"({"id":")" + user + R"("})"};
  }
  return {400, R"({"error":{"message":"invalid access token","code":190}})"};
}

void FacebookPeer::Listener::serve(FacebookPeer& peer, tcp::socket socket) {
  boost::beast::flat_buffer buffer;
  http::request<http::string_body> req;
  boost::system::error_code ec;
  http::read(socket, buffer, req, ec);
  if (ec) return;
  ++peer.requests_;
  const auto [status, body] = peer.answer(std::string(req.target()));
  http::response<http::string_body> res{static_cast<http::status>(status), req.version()};
  res.set(http::field::content_type, "application/json");
  res.keep_alive(false);
  res.body() = body;
  res.prepare_payload();
  http::write(socket, res, ec);
  socket.shutdown(tcp::socket::shutdown_both, ec);
}

}  // namespace lumora::server::testing
