#include "engine/sdl/runner.hpp"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "engine/automation.hpp"
#include "engine/curl_transport.hpp"
#include "engine/sdl/input_lines.hpp"
#include "engine/sdl/json_channel.hpp"
#include "engine/sdl/memory_trim.hpp"
#include "engine/sdl/mixer_sound.hpp"
#include "engine/sdl/offscreen_canvas.hpp"
#include "engine/sdl/sdl_session.hpp"
#include "engine/sdl/system_browser.hpp"
#include "engine/sdl/ttf_text_metrics.hpp"
#include "engine/sdl/window_session.hpp"

namespace engine::sdl {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Where assets/ and sound/ lie: beside the executable.
std::filesystem::path executableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return std::filesystem::current_path();
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

// Without a window nothing may reach for a display, and the offscreen driver must not hand
// frames to a GL rasteriser it does not need.
void chooseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

// Whether the game has somewhere to open its window. A driver asked for by name is taken at its
// word (the start-up benchmark draws its windows offscreen); otherwise SDL falls back to its
// offscreen driver where there is no display, and that window is one nobody sees.
bool showsWindows(const SdlSubsystems& video) {
  if (!video.ok()) return false;
  if (std::getenv("SDL_VIDEODRIVER")) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  return name != "offscreen" && name != "dummy" && name != "evdev";
}

Platform makePlatform(const LaunchOptions& options, const std::filesystem::path& resources) {
  Platform p;
  p.transport = std::make_unique<CurlTransport>();
  p.sound = std::make_unique<MixerSound>(resources);
  p.metrics =
      std::make_unique<TtfTextMetrics>(ContentArea::forDevice(options.device).pixelsPerUnit);
  if (options.headless) {
    p.browser = std::make_unique<Browser>();
  } else {
    p.browser = std::make_unique<SystemBrowser>();
  }
  return p;
}

// Screenshots are drawn offscreen whether or not a window shows the game.
AutomationHooks automationHooks(Engine& engine, const GameHooks& hooks,
                                std::unique_ptr<OffscreenCanvas>& canvas) {
  AutomationHooks out;
  out.state = hooks.state;
  out.screenshot = [&engine, &canvas](const std::filesystem::path& path, std::string& error) {
    if (!canvas) canvas = std::make_unique<OffscreenCanvas>(engine);
    canvas->draw();
    return canvas->savePng(path, error);
  };
  return out;
}

int serveAutomation(Engine& engine, const GameHooks& hooks, std::ostream& replies) {
  std::unique_ptr<OffscreenCanvas> canvas;
  Automation driver(engine, automationHooks(engine, hooks, canvas));
  // The first screen is on show before the first command, as it is when a phone opens the app;
  // a frame of no time does it without moving the clock.
  engine.frame(0);
  driver.serve(std::cin, replies);
  return 0;
}

// The driver with a window that shows each state it reaches, for a person to watch.
int serveAutomationInWindow(Engine& engine, const GameHooks& hooks, std::ostream& replies) {
  WindowSession window(engine);
  if (!window.ok()) return 1;
  std::unique_ptr<OffscreenCanvas> canvas;
  Automation driver(engine, automationHooks(engine, hooks, canvas));
  engine.frame(0);
  InputLines input(STDIN_FILENO);
  while (window.handleEvents()) {
    window.present();
    for (const std::string& line : input.read(static_cast<int>(kFrameMs))) {
      if (!driver.answer(line, replies)) return 0;
    }
    if (input.ended()) return 0;
  }
  return 0;
}

// No window and no driver: the game runs on the real clock until it is told to stop.
int runHeadless(Engine& engine) {
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  Uint64 last = SDL_GetPerformanceCounter();
  while (true) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return 0;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    engine.frame(std::min(100.0, static_cast<double>(now - last) / ticksPerMs));
    last = now;
    if (engine.transport().inFlight() > 0) {
      engine.transport().wait(static_cast<int>(kFrameMs));
    } else {
      SDL_Delay(static_cast<Uint32>(kFrameMs));
    }
  }
}

}  // namespace

int run(const LaunchOptions& options, GameHooks hooks) {
  mapBigBlocksApart();
  if (options.headless) chooseHeadlessDrivers();
  std::optional<JsonChannel> json;
  if (options.automation) json.emplace();

  SdlSubsystems video(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!options.headless && !showsWindows(video)) {
    std::cerr << "There is no display to open the game's window on (neither DISPLAY nor\n"
                 "WAYLAND_DISPLAY is set). Run it in a desktop session or over \"ssh -X\", or\n"
                 "without a window: lumora --headless --automation reads one JSON command a line\n"
                 "on standard input (see docs/automation.md).\n";
    return 1;
  }
  // Headless runs draw into memory only, so they carry on without any video driver at all.
  std::optional<SdlSubsystems> events;
  if (!video.ok()) events.emplace(SDL_INIT_EVENTS);

  const std::filesystem::path resources = executableFolder();
  int status = 0;
  {
    Engine engine({options.device, resources, options.dataDir}, makePlatform(options, resources));
    if (hooks.start) hooks.start(engine);
    if (options.automation && options.headless) {
      status = serveAutomation(engine, hooks, json->out());
    } else if (options.automation) {
      status = serveAutomationInWindow(engine, hooks, json->out());
    } else if (options.headless) {
      status = runHeadless(engine);
    } else {
      WindowSession window(engine);
      window.onShown = hooks.shown;
      status = window.run();
    }
    if (hooks.stop) hooks.stop();
  }
  return status;
}

}  // namespace engine::sdl
