// What the run screen costs on the event thread: one frame (animations advanced and the whole
// tree drawn offscreen with the software renderer at 640 x 1140), with its panels closed (0) and
// with the daily prize panel open (1), beside SDL alone drawing the same calls; and the time from
// tapping "startButton" on the title screen to a run screen with every request answered, against
// a local lumora-server with its demo world. LUMORA_BENCH_HOST names a running server; without it
// the benchmark starts the lumora-server beside it on a free port.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game.hpp"
#include "app/graph_facebook.hpp"
#include "bench/local_server.hpp"
#include "engine/curl_transport.hpp"
#include "engine/headless.hpp"
#include "engine/sdl/frame_log/sdl_frame_log.hpp"
#include "engine/sdl/offscreen_canvas.hpp"
#include "engine/sdl/ttf_text_metrics.hpp"
#include "screens/registry.hpp"

namespace {

using bench::binFolder;
using bench::LocalServer;

const std::string& serverBase() {
  static const std::unique_ptr<LocalServer> local =
      std::getenv("LUMORA_BENCH_HOST") ? nullptr : std::make_unique<LocalServer>();
  static const std::string base = local ? local->base() : std::getenv("LUMORA_BENCH_HOST");
  return base;
}

// The game as the phone runs it, minus the window and the sound device.
class GameSession {
 public:
  explicit GameSession(const std::string& host, engine::DeviceInfo device = {})
      : data_(std::filesystem::temp_directory_path() /
              ("lumora-bench-app-" + std::to_string(getpid()))) {
    engine::Platform platform;
    platform.transport = std::make_unique<engine::CurlTransport>();
    platform.metrics = std::make_unique<engine::sdl::TtfTextMetrics>(
        engine::ContentArea::forDevice(device).pixelsPerUnit);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{device, binFolder(), data_},
                                               std::move(platform));
    lumora::Settings settings;
    settings.HOST = host;
    settings.graph = host + "graph/";
    auto facebook =
        std::make_unique<lumora::GraphFacebook>(engine_->http(), settings.graph, settings.fbUser);
    game_ = std::make_unique<lumora::Game>(*engine_, std::move(settings), std::move(facebook));
    driver_ = std::make_unique<engine::Headless>(*engine_);
    lumora::defineScreens(*game_);
    engine_->composer().gotoScreen("home");
    driver_->settle(10000);
  }
  ~GameSession() {
    engine_->shutdown();
    game_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }

  engine::Engine& engine() { return *engine_; }
  lumora::Game& game() { return *game_; }
  // Taps start on the title screen and waits until the run screen has all its answers.
  bool startRun() {
    if (driver_->tap("startButton").id() != "startButton") return false;
    driver_->settle(10000);
    return engine_->composer().current() == "playGame" && game_->run.playGame;
  }
  bool dailyOpen() {
    const engine::Node* daily = driver_->find("popupDaily");
    return daily && daily->visible;
  }
  void closeDaily() {
    if (dailyOpen()) driver_->tap("backButton");
    driver_->settle(10000);
  }
  bool backToTitle() {
    // The demo player's prize of the day greets every run screen until its panel loads it.
    if (driver_->find("popupDaily")) driver_->tap("backButton");
    driver_->tap("btn_home");
    driver_->settle(10000);
    return engine_->composer().current() == "home";
  }

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<lumora::Game> game_;
  std::unique_ptr<engine::Headless> driver_;
};

engine::DeviceInfo phone() {
  engine::DeviceInfo d;
  d.screenWidth = 640;
  d.screenHeight = 1140;
  return d;
}

// The run screen on show, drawn a few frames so that every picture is read and scaled.
class DrawnRunScreen {
 public:
  explicit DrawnRunScreen(bool withDaily) : session_(serverBase(), phone()) {
    if (!session_.startRun()) {
      error_ = "the run screen did not come up";
      return;
    }
    if (!withDaily) session_.closeDaily();
    if (session_.dailyOpen() != withDaily) {
      error_ = withDaily ? "the daily prize panel did not open" : "the daily panel stays open";
      return;
    }
    canvas_ = std::make_unique<engine::sdl::OffscreenCanvas>(session_.engine());
    if (!canvas_->ok()) {
      error_ = "no offscreen canvas";
      return;
    }
    for (int i = 0; i < 10; ++i)
      frame();
  }
  const char* error() const { return error_; }
  void frame() {
    session_.engine().frame(1000.0 / 60.0);
    canvas_->draw();
  }

 private:
  GameSession session_;
  std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
  const char* error_ = nullptr;
};

// The demo player's prize of the day greets only the first run screen of the day, so the screen
// with it open comes up first and both stay for every benchmark that draws them.
DrawnRunScreen& runScreen(bool withDaily) {
  static DrawnRunScreen daily(true);
  static DrawnRunScreen closed(false);
  return withDaily ? daily : closed;
}

// One frame of the run screen, drawn by the game or, for the anchor, replayed as the SDL calls
// that frame made.
void measureFrame(benchmark::State& state, bool replayed) {
  if (serverBase().empty()) return state.SkipWithError("no game server");
  DrawnRunScreen& screen = runScreen(state.range(0) == 1);
  if (screen.error()) return state.SkipWithError(screen.error());
  bench::SdlFrameLog log;
  log.record([&screen] { screen.frame(); });
  for (auto _ : state) {
    if (replayed)
      log.replay();
    else
      screen.frame();
  }
  state.counters["copies"] = log.copies();
  state.counters["calls"] = log.calls();
}

void RunScreenFrame(benchmark::State& state) {
  measureFrame(state, false);
}
BENCHMARK(RunScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The anchor: SDL alone making the calls one frame of the run screen made.
void RawSdlFrame(benchmark::State& state) {
  measureFrame(state, true);
}
BENCHMARK(RawSdlFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void StartToBuiltRunScreen(benchmark::State& state) {
  if (serverBase().empty()) return state.SkipWithError("no game server");
  GameSession session(serverBase());
  // The first start signs in; the ones measured go straight to the run screen, as a player does
  // on coming back to the title screen.
  if (!session.startRun() || !session.backToTitle())
    return state.SkipWithError("the run screen did not come up");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool built = session.startRun();
    const auto end = std::chrono::steady_clock::now();
    if (!built) return state.SkipWithError("the run screen did not come up");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    session.backToTitle();
  }
}
BENCHMARK(StartToBuiltRunScreen)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
