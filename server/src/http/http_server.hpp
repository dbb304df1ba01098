#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http/http_types.hpp"

namespace lumora::server {

// Answers a request: at once on the connection's thread, or later from any thread.
using HttpReply = std::function<void(HttpResponse)>;
using HttpHandler = std::function<void(HttpRequest, HttpReply)>;

struct HttpServerOptions {
  std::string address = "127.0.0.1";
  unsigned short port = 8080;  // 0 picks a free port
  int threads = 2;
  // A new connection must have sent its first request's head by then.
  std::chrono::milliseconds headerTimeout{5'000};
  // A kept-alive connection may wait this long for its next request, or for a request's body.
  std::chrono::milliseconds idleTimeout{30'000};
  // Caps on connections held at once; past them, the one that has waited longest for a request
  // is closed to make room.
  std::size_t maxConnections = 10'000;
  std::size_t maxConnectionsPerAddress = 1'024;
  int backlog = 4096;
};

// An asynchronous HTTP/1.1 server with keep-alive on a small thread pool. Idle connections cost
// a socket and a buffer, not a thread, so a thousand phones holding connections open do not
// starve new ones; the caps and timeouts keep any one client from holding all of them.
class HttpServer {
 public:
  HttpServer(HttpServerOptions options, HttpHandler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts the threads; throws when the address cannot be bound.
  void start();
  void stop();
  unsigned short port() const;
  // Closes the listening socket and lets every connection go once the request it is answering,
  // if any, has its reply; the loops run on until stop().
  void stopAccepting();
  std::size_t openConnections() const;
  const HttpServerOptions& options() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora::server
