// The browser's transport on its own, for transport_test.mjs: a page calls these to send
// requests through a real engine on a FetchTransport, move its clock and read what came back.
#include <emscripten.h>

#include <map>
#include <memory>
#include <optional>

#include "engine/engine.hpp"
#include "engine/web/fetch_transport.hpp"

namespace {

struct Check {
  Check() {
    engine::Platform platform;
    platform.transport = std::make_unique<engine::web::FetchTransport>();
    engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{engine::DeviceInfo{}, "/res", "/data"}, std::move(platform));
  }
  std::unique_ptr<engine::Engine> engine;
  engine::Lifetime lifetime;
  std::map<int, std::optional<engine::HttpResponse>> replies;
  int next = 1;
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void* check_create() {
  return std::make_unique<Check>().release();
}

// Ends the engine and its transport with whatever is in flight.
EMSCRIPTEN_KEEPALIVE void check_destroy(void* check) {
  const std::unique_ptr<Check> gone(static_cast<Check*>(check));
}

// limit: 0 for a JSON reply's, 1 for a picture's.
EMSCRIPTEN_KEEPALIVE int check_send(void* check, const char* url, int picture) {
  auto& c = *static_cast<Check*>(check);
  const int id = c.next++;
  c.replies[id];
  engine::HttpRequest request{engine::HttpMethod::Get, url, {}, {}};
  if (picture) request.replyLimit = engine::kPictureReplyLimit;
  c.engine->http().send(std::move(request), c.lifetime.owner(),
                        [&c, id](const engine::HttpResponse& r) { c.replies[id] = r; });
  return id;
}

// One frame of ms on the engine's clock; counts: whether it counts towards timeouts.
EMSCRIPTEN_KEEPALIVE void check_frame(void* check, double ms, int counts) {
  static_cast<Check*>(check)->engine->frame(
      ms, counts ? engine::Engine::TransferTime::Counts : engine::Engine::TransferTime::Held);
}

// -1 while in flight, 0 for a transport error, else the status.
EMSCRIPTEN_KEEPALIVE int check_status(void* check, int id) {
  const auto& r = static_cast<Check*>(check)->replies[id];
  if (!r) return -1;
  return r->transportOk ? r->status : 0;
}

EMSCRIPTEN_KEEPALIVE double check_body_size(void* check, int id) {
  const auto& r = static_cast<Check*>(check)->replies[id];
  return r ? static_cast<double>(r->body.size()) : -1;
}

EMSCRIPTEN_KEEPALIVE int check_in_flight(void* check) {
  return static_cast<int>(static_cast<Check*>(check)->engine->transport().inFlight());
}

EMSCRIPTEN_KEEPALIVE double check_reply_limit() {
  return engine::kReplyLimit;
}
EMSCRIPTEN_KEEPALIVE double check_connect_timeout() {
  return engine::kConnectTimeoutMs;
}
EMSCRIPTEN_KEEPALIVE double check_stall_timeout() {
  return engine::kStallTimeoutMs;
}
}
