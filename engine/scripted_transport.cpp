/*
 * Stands in for the network by moving each request through queues. A started request is logged,
 * then offered to the responders in the order they were added; the first answer puts it in ready_,
 * otherwise it waits in pending_ until respond, fail or respondAt moves it over. Completions run
 * only from poll, never inside the call that supplied the answer.
 */
#include "engine/scripted_transport.hpp"

namespace engine {

void ScriptedTransport::start(HttpRequest request, Completion done) {
  log_.push_back(request);
  for (const auto& responder : responders_) {
    if (auto answer = responder(request)) {
      ready_.emplace_back(std::move(done), std::move(*answer));
      return;
    }
  }
  // The request was logged just above, so its index is the log's last position.
  pending_.push_back({log_.size() - 1, std::move(request), std::move(done)});
}

void ScriptedTransport::poll() {
  // Completions may start new requests, which can add to ready_; taking the batch out first keeps
  // this loop valid and leaves those answers for the next poll.
  auto batch = std::move(ready_);
  ready_.clear();
  for (auto& [done, response] : batch)
    done(std::move(response));
}

std::vector<std::string> ScriptedTransport::urls() const {
  std::vector<std::string> out;
  for (const auto& r : log_)
    out.push_back(r.url);
  return out;
}

std::optional<std::size_t> ScriptedTransport::position(const std::string& urlPart) const {
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].request.url.find(urlPart) != std::string::npos) return i;
  }
  return {};
}

const ScriptedTransport::Exchange* ScriptedTransport::find(const std::string& urlPart) const {
  const auto pos = position(urlPart);
  return pos ? &pending_[*pos] : nullptr;
}

bool ScriptedTransport::respondAt(std::size_t pos, HttpResponse response) {
  if (pos >= pending_.size()) return false;
  // Moved out before the erase, which would destroy the completion.
  Exchange ex = std::move(pending_[pos]);
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(pos));
  ready_.emplace_back(std::move(ex.done), std::move(response));
  return true;
}

bool ScriptedTransport::respond(const std::string& urlPart, const std::string& body, int status) {
  const auto pos = position(urlPart);
  return pos && respondAt(*pos, HttpResponse{true, status, body});
}

bool ScriptedTransport::fail(const std::string& urlPart) {
  const auto pos = position(urlPart);
  // A failure is delivered like a reply, with a false flag, status 0 and no body.
  return pos && respondAt(*pos, HttpResponse{false, 0, {}});
}

}  // namespace engine
