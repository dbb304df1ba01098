// The run loop in the browser: the same window session as natively, driven by the page's
// animation frames, since main must hand control back to the browser.
#include "engine/sdl/runner.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <memory>

#include "engine/sdl/mixer_sound.hpp"
#include "engine/sdl/system_browser.hpp"
#include "engine/sdl/ttf_text_metrics.hpp"
#include "engine/sdl/window_session.hpp"
#include "engine/web/automation_export.hpp"
#include "engine/web/canvas_size.hpp"
#include "engine/web/fetch_transport.hpp"
#include "engine/web/page_calls.hpp"
#include "engine/web/text_overlay.hpp"

namespace engine::sdl {

namespace {

// A longer pause (a hidden tab) must not make animations jump.
constexpr double kLongestFrameMs = 100;

// Everything the loop uses lives here, on the heap: main's own frame is gone once it has
// handed over to the browser.
struct WebSession {
  GameHooks hooks;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<WindowSession> window;
  std::unique_ptr<web::TextOverlay> typing;
  std::unique_ptr<web::AutomationExport> automation;
  double last = 0;
  bool virtualClock = false;
};

Platform makePlatform(const LaunchOptions& options) {
  Platform p;
  p.transport = std::make_unique<web::FetchTransport>();
  p.sound = std::make_unique<MixerSound>("/");
  p.metrics =
      std::make_unique<TtfTextMetrics>(ContentArea::forDevice(options.device).pixelsPerUnit);
  p.browser = std::make_unique<SystemBrowser>();
  return p;
}

void frame(void* user) {
  auto& s = *static_cast<WebSession*>(user);
  const double now = emscripten_get_now();
  web::fitCanvas(s.window->window_.get());
  if (!s.window->handleEvents()) {
    emscripten_cancel_main_loop();
    return;
  }
  s.typing->sync();
  s.engine->frame(s.virtualClock ? 0 : std::min(kLongestFrameMs, now - s.last));
  s.last = now;
  s.window->present();
  if (s.hooks.shown) s.hooks.shown();
}

}  // namespace

int run(const LaunchOptions& options, GameHooks hooks) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_AUDIO) != 0) {
    SDL_Log("no video (%s)", SDL_GetError());
    return 1;
  }
  auto session = std::make_unique<WebSession>();
  WebSession* s = session.get();
  s->hooks = std::move(hooks);
  s->engine = std::make_unique<Engine>(EngineConfig{options.device, "/", options.dataDir},
                                       makePlatform(options));
  if (s->hooks.start) s->hooks.start(*s->engine);
  s->window = std::make_unique<WindowSession>(*s->engine);
  if (!s->window->ok()) {
    // The game lets go of the engine before it goes.
    if (s->hooks.stop) s->hooks.stop();
    return 1;
  }
  s->typing = std::make_unique<web::TextOverlay>(*s->engine, s->window->window_.get());
  s->automation = std::make_unique<web::AutomationExport>(*s->engine, s->hooks.state);
  s->last = emscripten_get_now();
  s->virtualClock = lumora_page_virtual_clock() != 0;
  web::announceReady(s->engine->device(), s->engine->contentArea());
  // The browser calls frame at its display's rate from now on, and main never returns: the
  // session belongs to the page's loop, which ends only when the page goes away.
  emscripten_set_main_loop_arg(frame, session.release(), 0, 1);
  return 0;
}

}  // namespace engine::sdl
