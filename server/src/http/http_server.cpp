#include "http/http_server.hpp"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <iostream>
#include <optional>

namespace lumora::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr std::uint64_t bodyLimit = 64 * 1024;
constexpr std::uint32_t headerLimit = 16 * 1024;

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const HttpHandler& handler, std::chrono::seconds idleTimeout)
      : stream_(std::move(socket)), handler_(handler), idleTimeout_(idleTimeout) {}

  void run() {
    // Start on the connection's own loop.
    net::dispatch(stream_.get_executor(),
                  beast::bind_front_handler(&Session::readNext, shared_from_this()));
  }

 private:
  void readNext() {
    parser_.emplace();
    parser_->body_limit(bodyLimit);
    parser_->header_limit(headerLimit);
    stream_.expires_after(idleTimeout_);
    http::async_read(stream_, buffer_, *parser_,
                     beast::bind_front_handler(&Session::onRead, shared_from_this()));
  }

  void onRead(beast::error_code ec, std::size_t) {
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == net::error::connection_reset || ec == net::error::operation_aborted) {
      return close();
    }
    if (ec) {
      // A request we cannot read: say so once and close.
      HttpResponse bad{400,
                       "application/json; charset=utf-8",
                       R"({"status":"false","error":"malformed HTTP request"})",
                       {}};
      return send(bad, false, 11);
    }
    const auto& req = parser_->get();
    HttpRequest request;
    request.method = std::string(req.method_string());
    const std::string_view target(req.target().data(), req.target().size());
    const std::size_t q = target.find('?');
    request.path = std::string(target.substr(0, q));
    if (q != std::string_view::npos) request.query = std::string(target.substr(q + 1));
    request.body = req.body();
    request.contentType = std::string(req[http::field::content_type]);
    request.authorization = std::string(req[http::field::authorization]);
    const bool keepAlive = req.keep_alive();
    const unsigned version = req.version();

    HttpResponse response;
    try {
      response = handler_(request);
    } catch (const std::exception& e) {
      std::cerr << "lumora-server: request failed: " << e.what() << "\n";
      response = HttpResponse{500,
                              "application/json; charset=utf-8",
                              R"({"status":"false","error":"internal error"})",
                              {}};
    }
    send(response, keepAlive, version);
  }

  void send(const HttpResponse& r, bool keepAlive, unsigned version) {
    response_.emplace();
    response_->version(version);
    response_->result(static_cast<http::status>(r.status));
    response_->set(http::field::server, "lumora-server");
    response_->set(http::field::content_type, r.contentType);
    for (const auto& [k, v] : r.headers)
      response_->set(k, v);
    response_->body() = r.body;
    response_->keep_alive(keepAlive);
    response_->prepare_payload();
    stream_.expires_after(idleTimeout_);
    http::async_write(stream_, *response_,
                      beast::bind_front_handler(&Session::onWrite, shared_from_this(), keepAlive));
  }

  void onWrite(bool keepAlive, beast::error_code ec, std::size_t) {
    if (ec) return close();
    if (!keepAlive) return close();
    readNext();
  }

  void close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  const HttpHandler& handler_;
  std::chrono::seconds idleTimeout_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::response<http::string_body>> response_;
};

}  // namespace

// One event loop per thread, each owning its connections outright: no strands and no handing
// work between threads, which costs more than the work itself at this size.
struct HttpServer::Impl {
  using WorkGuard = net::executor_work_guard<net::io_context::executor_type>;

  Impl(HttpServerOptions o, HttpHandler h) : options(std::move(o)), handler(std::move(h)) {
    const int count = std::max(1, options.threads);
    for (int i = 0; i < count; ++i) {
      loops.push_back(std::make_unique<net::io_context>(1));
      guards.emplace_back(net::make_work_guard(*loops.back()));
    }
    acceptor = std::make_unique<tcp::acceptor>(*loops.front());
  }

  net::io_context& nextLoop() { return *loops[next++ % loops.size()]; }

  void accept() {
    acceptor->async_accept(nextLoop(), [this](beast::error_code ec, tcp::socket socket) {
      if (ec == net::error::operation_aborted || !acceptor->is_open()) return;
      if (!ec) {
        startSession(std::move(socket));
        drainBacklog();
      } else if (ec == net::error::no_descriptors) {
        // Out of file descriptors: back off briefly instead of spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      accept();
    });
  }

  // One accept per trip round the event queue would let a crowd of busy connections hold new
  // ones in the backlog for seconds; take every connection that is already waiting.
  void drainBacklog() {
    for (int i = 0; i < 1024; ++i) {
      tcp::socket socket(nextLoop());
      beast::error_code ec;
      acceptor->accept(socket, ec);
      if (ec) return;  // would_block: the backlog is empty
      startSession(std::move(socket));
    }
  }

  void startSession(tcp::socket socket) {
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    std::make_shared<Session>(std::move(socket), handler, options.idleTimeout)->run();
  }

  HttpServerOptions options;
  HttpHandler handler;
  std::vector<std::unique_ptr<net::io_context>> loops;
  std::vector<WorkGuard> guards;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::size_t next = 0;  // touched only on the first loop's thread
  std::vector<std::thread> threads;
  unsigned short boundPort = 0;
};

HttpServer::HttpServer(HttpServerOptions options, HttpHandler handler)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler))) {}

HttpServer::~HttpServer() {
  stop();
}

void HttpServer::start() {
  auto& a = *impl_->acceptor;
  const tcp::endpoint endpoint(net::ip::make_address(impl_->options.address), impl_->options.port);
  a.open(endpoint.protocol());
  a.set_option(net::socket_base::reuse_address(true));
  a.bind(endpoint);
  a.listen(impl_->options.backlog);
  a.non_blocking(true);
  impl_->boundPort = a.local_endpoint().port();
  impl_->accept();
  for (auto& loop : impl_->loops) {
    impl_->threads.emplace_back([&loop] { loop->run(); });
  }
}

void HttpServer::stop() {
  if (!impl_ || impl_->threads.empty()) return;
  for (auto& loop : impl_->loops)
    loop->stop();
  for (auto& t : impl_->threads)
    t.join();
  impl_->threads.clear();
  beast::error_code ignored;
  impl_->acceptor->close(ignored);
}

unsigned short HttpServer::port() const {
  return impl_->boundPort;
}

}  // namespace lumora::server
