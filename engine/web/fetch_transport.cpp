/*
 * Runs each request as a browser transfer whose id keys its entry in transfers_. After start has
 * recorded it, elapse measures its silence and aborts it when that lasts too long, and poll
 * collects what has ended or timed out and runs the completions. An entry stays until poll removes
 * it, so a completion runs once, and only from poll.
 */
#include "engine/web/fetch_transport.hpp"

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "engine/web/page_calls.hpp"

namespace engine::web {

namespace {
enum FetchState { kWaiting = 0, kAnswered = 1, kEnded = 2 };
}  // namespace

FetchTransport::~FetchTransport() {
  for (const auto& [id, t] : transfers_)
    lumora_fetch_abort(id);
}

void FetchTransport::start(HttpRequest request, Completion done) {
  std::string headers;
  for (const auto& [k, v] : request.headers)
    headers += k + ": " + v + "\n";
  if (request.method == HttpMethod::Post) {
    headers += "Content-Type: application/x-www-form-urlencoded\n";
  }
  const char* method = request.method == HttpMethod::Post ? "POST" : "GET";
  const int id = lumora_fetch_start(method, request.url.c_str(), headers.c_str(),
                                    request.body.data(), static_cast<int>(request.body.size()),
                                    static_cast<double>(request.replyLimit));
  transfers_.emplace(id, Transfer{std::move(done)});
}

void FetchTransport::elapse(double ms) {
  for (auto& [id, t] : transfers_) {
    if (t.timedOut) continue;
    int progressed = 0;
    const int state = lumora_fetch_state(id, &progressed);
    // An ended transfer only waits for poll to take its result, so it can't time out any more.
    if (state == kEnded) continue;
    t.answered = t.answered || state == kAnswered;
    // Only unbroken silence counts: after 300 quiet ms, a call that sees progress starts again
    // from 0.
    t.quietMs = progressed ? 0 : t.quietMs + ms;
    if (t.quietMs >= (t.answered ? kStallTimeoutMs : kConnectTimeoutMs)) {
      lumora_fetch_abort(id);
      t.timedOut = true;
    }
  }
}

void FetchTransport::poll() {
  std::vector<std::pair<Completion, HttpResponse>> finished;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    HttpResponse r;
    // A timed-out transfer was already forgotten by the abort, so no result is taken and the
    // completion gets the response as default-built.
    if (!it->second.timedOut) {
      int progressed = 0;
      if (lumora_fetch_state(it->first, &progressed) != kEnded) {
        ++it;
        continue;
      }
      int status = 0, length = 0;
      const std::unique_ptr<char, decltype(&std::free)> body(
          lumora_fetch_take(it->first, &status, &length), &std::free);
      // A 404 still counts as transported; status 0 is the transport error.
      r.transportOk = status > 0;
      r.status = status;
      if (body && r.transportOk) r.body.assign(body.get(), static_cast<std::size_t>(length));
    }
    finished.emplace_back(std::move(it->second.done), std::move(r));
    it = transfers_.erase(it);
  }
  // Completions may start new transfers, so they run once the bookkeeping is done.
  for (auto& [done, response] : finished)
    done(std::move(response));
}

}  // namespace engine::web
