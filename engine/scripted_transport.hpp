#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/http.hpp"

namespace engine {

// A transport for tests: it records every request and lets the test answer each one, in any
// order, fail it or hold it. Answers are delivered at the next poll, as a real reply would be.
// Optional responders answer matching requests by themselves (a scripted peer).
class ScriptedTransport : public HttpTransport {
 public:
  struct Exchange {
    std::size_t index;  // position in the log of every request
    HttpRequest request;
    Completion done;
  };
  // Answers a request, or returns nothing to leave it pending.
  using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

  void start(HttpRequest request, Completion done) override;
  void poll() override;
  std::size_t inFlight() const override { return pending_.size() + ready_.size(); }

  // Every request ever started, oldest first.
  const std::vector<HttpRequest>& log() const { return log_; }
  std::vector<std::string> urls() const;
  // Requests not yet answered, oldest first.
  const std::deque<Exchange>& pending() const { return pending_; }
  // The oldest pending request whose address contains the text; null when there is none.
  const Exchange* find(const std::string& urlPart) const;

  // Answers the oldest pending request whose address contains urlPart. False if none.
  bool respond(const std::string& urlPart, const std::string& body, int status = 200);
  bool fail(const std::string& urlPart);
  bool respondAt(std::size_t pendingPos, HttpResponse response);

  void addResponder(Responder responder) { responders_.push_back(std::move(responder)); }
  void clearLog() { log_.clear(); }

 private:
  std::optional<std::size_t> position(const std::string& urlPart) const;

  std::vector<HttpRequest> log_;
  std::deque<Exchange> pending_;
  std::vector<std::pair<Completion, HttpResponse>> ready_;
  std::vector<Responder> responders_;
};

}  // namespace engine
