/*
 * Implements a blocking HTTP client over one TCP socket, on which a test either exchanges whole
 * requests and replies or sends raw bytes and watches the server close. Each method works on the
 * same Connection, whose buffer carries bytes between successive request() calls. The raw readers
 * go straight to the socket and do not see what that buffer holds.
 */
#include <utility>  // before Asio, whose awaitable.hpp needs std::exchange

#include "loopback_client.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace lumora::server::testing {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

nlohmann::json Reply::json() const {
  auto j = nlohmann::json::parse(body, nullptr, false);
  // A parse failure is recorded but does not stop the test; the discarded value is still returned,
  // and looking up a key in it throws.
  EXPECT_FALSE(j.is_discarded()) << "not JSON: " << body;
  return j;
}

// The io_context is declared before the socket that refers to it, so it is built first and
// destroyed last.
struct LoopbackClient::Connection {
  net::io_context io;
  tcp::socket socket{io};
  beast::flat_buffer buffer;

  bool readable(int ms) {
    pollfd p{socket.native_handle(), POLLIN, 0};
    // poll() also reports a hang-up as an event, so true means data or a close; closedWithin()
    // relies on that. A timeout gives 0 and so false.
    return ::poll(&p, 1, ms) > 0;
  }
};

LoopbackClient::LoopbackClient(unsigned short port, const std::string& from)
    : connection_(std::make_unique<Connection>()) {
  tcp::socket& s = connection_->socket;
  s.open(tcp::v4());
  // The port is left to connect(), which may take one still in TIME_WAIT from an earlier test;
  // a port chosen at bind() may not, and a busy machine runs out of them.
  const int late = 1;
  ::setsockopt(s.native_handle(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
  s.bind(tcp::endpoint(net::ip::make_address(from), 0));
  s.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
}

// Defined here because Connection is incomplete in the header. The error code keeps shutdown()
// from throwing out of a destructor when the peer has already gone.
LoopbackClient::~LoopbackClient() {
  beast::error_code ignored;
  connection_->socket.shutdown(tcp::socket::shutdown_both, ignored);
}

std::optional<Reply> LoopbackClient::request(const Request& request, int timeoutMs) {
  http::request<http::string_body> req;
  req.method_string(request.method);
  req.target(request.target);
  req.version(11);
  req.set(http::field::host, "127.0.0.1");
  if (!request.token.empty()) req.set(http::field::authorization, "Bearer " + request.token);
  if (request.form) req.set(http::field::content_type, "application/x-www-form-urlencoded");
  if (!request.idempotencyKey.empty()) req.set("Idempotency-Key", request.idempotencyKey);
  // These come after the named fields, and set() replaces, so a test can override Host or
  // Authorization here.
  for (const auto& [name, value] : request.headers)
    req.set(name, value);
  req.body() = request.body;
  // Sets Content-Length from the body, so it has to follow the body's assignment.
  req.prepare_payload();
  tcp::socket& socket = connection_->socket;
  // A timeval holds seconds and microseconds: 1500 ms becomes 1 and 500000.
  const timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  beast::error_code ec;
  http::write(socket, req, ec);
  if (ec || !connection_->readable(timeoutMs)) return std::nullopt;
  http::response_parser<http::string_body> parser;
  // A HEAD reply may announce a length but carries no body; without this the parser would wait for
  // one.
  parser.skip(req.method() == http::verb::head);
  http::read(socket, connection_->buffer, parser, ec);
  if (ec) return std::nullopt;
  const auto& res = parser.get();
  // A header the reply lacks reads as an empty string, so replayed is then false.
  return Reply{static_cast<int>(res.result_int()),
               std::string(res[http::field::content_type]),
               std::string(res[http::field::allow]),
               res.body(),
               res.keep_alive(),
               std::string(res[http::field::retry_after]),
               res["Idempotent-Replayed"] == "true",
               std::string(res["X-Request-Id"])};
}

void LoopbackClient::send(const std::string& bytes) {
  beast::error_code ec;
  // The error is dropped, since a server may close before taking all of a malformed request; the
  // test judges by what it reads next.
  net::write(connection_->socket, net::buffer(bytes), ec);
}

std::string LoopbackClient::readToClose() {
  std::string out;
  beast::error_code ec;
  char chunk[512];
  for (;;) {
    const std::size_t n = connection_->socket.read_some(net::buffer(chunk), ec);
    // A reset ends the loop just as an orderly close does, and what arrived before it is kept.
    if (ec) break;
    out.append(chunk, n);
  }
  return out;
}

bool LoopbackClient::closedWithin(int ms) {
  if (!connection_->readable(ms)) return false;
  char byte;
  beast::error_code ec;
  // Reading one byte tells a close from data: data leaves ec clear, so the answer is false and
  // that byte is consumed.
  connection_->socket.read_some(net::buffer(&byte, 1), ec);
  return ec == net::error::eof || ec == net::error::connection_reset;
}

}  // namespace lumora::server::testing
