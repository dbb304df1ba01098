#include "http/http_server.hpp"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "http/connection_table.hpp"

namespace lumora::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr std::uint64_t bodyLimit = 64 * 1024;
// The operator console sends whole sections of the content, which run larger.
constexpr std::uint64_t consoleBodyLimit = 1024 * 1024;
constexpr std::uint32_t headerLimit = 16 * 1024;

class Session;

// The connection table shared by every loop, and the sessions it names.
class Connections {
 public:
  Connections(std::size_t maxTotal, std::size_t maxPerAddress) : table_(maxTotal, maxPerAddress) {}

  // Makes room for a new connection from the address; its id, or nothing when it is refused.
  std::optional<ConnectionTable::Id> admit(const std::string& address);
  void attach(ConnectionTable::Id id, const std::shared_ptr<Session>& session) {
    const std::lock_guard lock(mutex_);
    sessions_[id] = session;
  }
  void idle(ConnectionTable::Id id) {
    const std::lock_guard lock(mutex_);
    table_.idle(id, std::chrono::steady_clock::now());
  }
  void busy(ConnectionTable::Id id) {
    const std::lock_guard lock(mutex_);
    table_.busy(id);
  }
  void close(ConnectionTable::Id id) {
    const std::lock_guard lock(mutex_);
    table_.close(id);
    sessions_.erase(id);
  }
  std::size_t open() {
    const std::lock_guard lock(mutex_);
    return table_.size();
  }
  // Every connection closes once the request in hand is answered.
  void letAllGo();

 private:
  std::mutex mutex_;
  ConnectionTable table_;
  std::unordered_map<ConnectionTable::Id, std::weak_ptr<Session>> sessions_;
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, const HttpHandler& handler, const HttpServerOptions& options,
          Connections& connections, ConnectionTable::Id id, std::string remote)
      : stream_(std::move(socket)),
        handler_(handler),
        options_(options),
        connections_(connections),
        id_(id),
        remote_(std::move(remote)) {}
  ~Session() { connections_.close(id_); }

  void run() {
    // Start on the connection's own loop.
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readNext(true); });
  }

  // Closes the connection to make room for another, once any request it is answering is done.
  // Called from the accepting thread.
  void giveWay() {
    net::post(stream_.get_executor(), [self = shared_from_this()] {
      self->leaving_ = true;
      if (!self->busy_) self->close();
    });
  }

 private:
  void readNext(bool first) {
    busy_ = false;
    if (leaving_ || closed_) return close();
    connections_.idle(id_);
    parser_.emplace();
    parser_->body_limit(bodyLimit);
    parser_->header_limit(headerLimit);
    // A connection that says nothing soon after connecting is let go; a kept-alive one may wait.
    stream_.expires_after(first ? options_.headerTimeout : options_.idleTimeout);
    http::async_read_header(stream_, buffer_, *parser_,
                            beast::bind_front_handler(&Session::onHeader, shared_from_this()));
  }

  void onHeader(beast::error_code ec, std::size_t) {
    // A read that completed as the connection was closed to give way: the request is dropped
    // unread, since its reply could no longer be sent.
    if (closed_) return;
    if (ec) return onError(ec);
    busy_ = true;
    connections_.busy(id_);
    if (parser_->is_done()) return answer();
    if (parser_->get().target().starts_with("/admin/")) parser_->body_limit(consoleBodyLimit);
    stream_.expires_after(options_.idleTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     beast::bind_front_handler(&Session::onBody, shared_from_this()));
  }

  void onBody(beast::error_code ec, std::size_t) {
    if (closed_) return;
    if (ec) return onError(ec);
    answer();
  }

  void onError(beast::error_code ec) {
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == net::error::connection_reset || ec == net::error::operation_aborted || closed_) {
      return close();
    }
    // A request we cannot read, or will not: say which once and close.
    busy_ = true;
    const bool tooLarge = ec == http::error::body_limit || ec == http::error::header_limit;
    HttpResponse bad{tooLarge ? 413 : 400,
                     "application/json; charset=utf-8",
                     tooLarge ? R"({"status":"false","error":"request too large"})"
                              : R"({"status":"false","error":"malformed HTTP request"})",
                     {}};
    send(bad, false, 11);
  }

  void answer() {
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
    request.cookie = std::string(req[http::field::cookie]);
    request.csrfToken = std::string(req["X-CSRF-Token"]);
    request.idempotencyKey = std::string(req["Idempotency-Key"]);
    request.acceptEncoding = std::string(req[http::field::accept_encoding]);
    request.ifNoneMatch = std::string(req[http::field::if_none_match]);
    request.remoteAddress = remote_;
    request.requestId = std::string(req["X-Request-Id"]);
    request.forwarded =
        req.find("X-Forwarded-For") != req.end() || req.find(http::field::forwarded) != req.end();
    const bool keepAlive = req.keep_alive();
    const unsigned version = req.version();
    head_ = req.method() == http::verb::head;

    // The answer may come from another thread; it is sent from this connection's own loop.
    HttpReply reply = [self = shared_from_this(), keepAlive, version](HttpResponse r) {
      net::dispatch(self->stream_.get_executor(), [self, r = std::move(r), keepAlive, version] {
        self->send(r, keepAlive, version);
      });
    };
    try {
      handler_(std::move(request), std::move(reply));
    } catch (const std::exception& e) {
      // A handler that throws has not answered.
      std::cerr << "lumora-server: request failed: " << e.what() << "\n";
      send(HttpResponse{500,
                        "application/json; charset=utf-8",
                        R"({"status":"false","error":"internal error"})",
                        {}},
           keepAlive, version);
    }
  }

  void send(const HttpResponse& r, bool keepAlive, unsigned version) {
    if (closed_) return;
    response_.emplace();
    response_->version(version);
    response_->result(static_cast<http::status>(r.status));
    response_->set(http::field::server, "lumora-server");
    response_->set(http::field::content_type, r.contentType);
    for (const auto& [k, v] : r.headers)
      response_->set(k, v);
    if (!head_) response_->body() = r.body;
    response_->keep_alive(keepAlive && !leaving_);
    response_->prepare_payload();
    // A client that does not read its reply is let go as an idle one would be.
    stream_.expires_after(options_.idleTimeout);
    http::async_write(stream_, *response_,
                      beast::bind_front_handler(&Session::onWrite, shared_from_this(), keepAlive));
  }

  void onWrite(bool keepAlive, beast::error_code ec, std::size_t) {
    if (ec || !keepAlive) return close();
    readNext(false);
  }

  void close() {
    if (closed_) return;
    closed_ = true;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
    connections_.close(id_);
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  const HttpHandler& handler_;
  const HttpServerOptions& options_;
  Connections& connections_;
  const ConnectionTable::Id id_;
  const std::string remote_;
  bool busy_ = false;     // reading a request's body, answering it or writing the reply
  bool leaving_ = false;  // asked to give way: closes once the request in hand is answered
  bool closed_ = false;
  bool head_ = false;  // the request in hand is a HEAD: its reply carries no body
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<http::response<http::string_body>> response_;
};

void Connections::letAllGo() {
  std::vector<std::shared_ptr<Session>> all;
  {
    const std::lock_guard lock(mutex_);
    for (const auto& [id, weak] : sessions_)
      if (auto session = weak.lock()) all.push_back(std::move(session));
  }
  for (const auto& session : all)
    session->giveWay();
}

std::optional<ConnectionTable::Id> Connections::admit(const std::string& address) {
  std::shared_ptr<Session> leaving;
  std::optional<ConnectionTable::Id> id;
  {
    const std::lock_guard lock(mutex_);
    auto admission = table_.open(address, std::chrono::steady_clock::now());
    if (admission.closed) {
      auto it = sessions_.find(*admission.closed);
      if (it != sessions_.end()) {
        leaving = it->second.lock();
        sessions_.erase(it);
      }
    }
    if (admission.admitted) id = admission.id;
  }
  if (leaving) leaving->giveWay();
  return id;
}

}  // namespace

// One event loop per thread, each owning its connections outright: no strands and no handing
// work between threads, which costs more than the work itself at this size.
struct HttpServer::Impl {
  using WorkGuard = net::executor_work_guard<net::io_context::executor_type>;

  Impl(HttpServerOptions o, HttpHandler h)
      : options(std::move(o)),
        handler(std::move(h)),
        connections(options.maxConnections, options.maxConnectionsPerAddress) {
    const int count = std::max(1, options.threads);
    for (int i = 0; i < count; ++i) {
      loops.push_back(std::make_unique<net::io_context>(1));
      guards.emplace_back(net::make_work_guard(*loops.back()));
    }
    acceptor = std::make_unique<tcp::acceptor>(*loops.front());
    retry = std::make_unique<net::steady_timer>(*loops.front());
  }

  net::io_context& nextLoop() { return *loops[next++ % loops.size()]; }

  void accept() {
    acceptor->async_accept(nextLoop(), [this](beast::error_code ec, tcp::socket socket) {
      if (ec == net::error::operation_aborted || !acceptor->is_open()) return;
      if (!ec) {
        startSession(std::move(socket));
        drainBacklog();
      } else if (ec == net::error::no_descriptors) {
        // Out of file descriptors: try again shortly, without holding up this loop's work.
        retry->expires_after(std::chrono::milliseconds(10));
        retry->async_wait([this](beast::error_code e) {
          if (!e) accept();
        });
        return;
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
    beast::error_code ec;
    if (!accepting) return;  // taken from the backlog as the server stops
    const auto remote = socket.remote_endpoint(ec);
    if (ec) return;  // gone already
    std::string address = remote.address().to_string();
    const auto id = connections.admit(address);
    if (!id) return;  // at the cap with every connection busy: this one is closed unanswered
    socket.set_option(tcp::no_delay(true), ec);
    auto session = std::make_shared<Session>(std::move(socket), handler, options, connections, *id,
                                             std::move(address));
    connections.attach(*id, session);
    session->run();
  }

  HttpServerOptions options;
  HttpHandler handler;
  // Before the loops: sessions that outlive a stopped loop still report to it as they go.
  Connections connections;
  std::vector<std::unique_ptr<net::io_context>> loops;
  std::vector<WorkGuard> guards;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<net::steady_timer> retry;
  std::size_t next = 0;   // touched only on the first loop's thread
  bool accepting = true;  // likewise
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

void HttpServer::stopAccepting() {
  if (!impl_ || impl_->threads.empty()) return;
  // The acceptor belongs to the first loop; once it is closed no new session starts, so the
  // sessions let go below are all there will be.
  std::promise<void> closed;
  net::post(*impl_->loops.front(), [this, &closed] {
    impl_->accepting = false;
    beast::error_code ignored;
    impl_->acceptor->close(ignored);
    closed.set_value();
  });
  closed.get_future().wait();
  impl_->connections.letAllGo();
}

std::size_t HttpServer::openConnections() const {
  return impl_->connections.open();
}

const HttpServerOptions& HttpServer::options() const {
  return impl_->options;
}

unsigned short HttpServer::port() const {
  return impl_->boundPort;
}

}  // namespace lumora::server
