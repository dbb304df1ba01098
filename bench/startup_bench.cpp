// Start-up as a player meets it, in drawn frames: each run is a fresh `lumora` process (this
// program again, running the game's own start-up and window loop) against lumora-server --demo
// on loopback, drawn by SDL's software renderer into an offscreen window. It times launch to the
// first shown title frame, a tap on start (at once) to the first shown run-screen frame with
// its scene built and to the first with every request and download answered, and reads the
// resident memory once the run screen is up and again after visiting every screen and coming
// back to the run screen. The anchor, from the
// same run, is SDL alone starting, then decoding and drawing the same picture files.
//
//   bench_startup [--runs N] [--screen WxH]
//
// LUMORA_BENCH_HOST names a running server; without it one is started beside the benchmark.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/local_server.hpp"
#include "engine/headless.hpp"
#include "engine/sdl/frame_log/decode_log.hpp"
#include "engine/sdl/frame_log/raw_pictures.hpp"
#include "wiring/game_hooks.hpp"

namespace {

long long monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// VmRSS and VmHWM of this process, in kB.
std::pair<long, long> residentKb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  long rss = 0, hwm = 0;
  while (in >> key) {
    if (key == "VmRSS:") in >> rss;
    if (key == "VmHWM:") in >> hwm;
    in.ignore(1 << 20, '\n');
  }
  return {rss, hwm};
}

// What the game in a child process reports to the benchmark, one "name value..." a line.
class Report {
 public:
  explicit Report(int fd) : out_(fdopen(fd, "w")) {}
  ~Report() {
    if (out_) std::fclose(out_);
  }
  void line(const std::string& text) {
    if (!out_) return;
    std::fputs((text + "\n").c_str(), out_);
    std::fflush(out_);
  }

 private:
  std::FILE* out_;
};

// Follows the game frame by frame: taps start on the first title frame, notes the run screen's
// first frames, then goes to every screen in turn and reads the memory.
class Probe {
 public:
  Probe(std::unique_ptr<lumora::Game>& game, Report& report) : game_(game), report_(report) {}

  bool shown() {
    const long long now = monotonicNs();
    engine::Engine& engine = game_->engine;
    switch (step_) {
      case Step::Title:
        if (engine.composer().current() != "home") return true;
        if (!titleShown_) {
          report_.line("title " + std::to_string(now));
          reportMemory("title");
          titleFiles_ = bench::decodedFiles().size();
          titleShown_ = true;
        }
        {
          const long long tap = monotonicNs();
          if (engine::Headless(engine).tap("startButton").id() != "startButton") return true;
          report_.line("tap " + std::to_string(tap));
        }
        step_ = Step::Tapped;
        return true;
      case Step::Tapped:
        if (engine.composer().current() != "playGame" || !game_->run.playGame) return true;
        if (!sceneShown_) {
          report_.line("scene " + std::to_string(now));
          sceneShown_ = true;
        }
        if (!engine.idle()) return true;
        report_.line("settled " + std::to_string(now));
        reportFiles();
        reportMemory("run");
        // Every screen in turn, then back to the run screen as a player comes back to it.
        screens_ = engine.composer().names();
        screens_.push_back("playGame");
        step_ = Step::Visiting;
        return true;
      case Step::Visiting:
        return visit(engine);
    }
    return false;
  }

 private:
  enum class Step { Title, Tapped, Visiting };

  // Each screen stays until it has all its answers (or a few seconds) and a few frames shown.
  bool visit(engine::Engine& engine) {
    ++frames_;
    if (next_ > 0 && (frames_ < 3 || (!engine.idle() && frames_ < 240))) return true;
    if (next_ == screens_.size()) {
      reportMemory("all");
      return false;
    }
    engine.composer().gotoScreen(screens_[next_++]);
    frames_ = 0;
    return true;
  }

  // The title's pictures are those the event thread decoded for its first frame; the rest, on
  // either thread, are the run screen's.
  void reportFiles() {
    const std::vector<std::string> files = bench::decodedFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
      const bool worker = files[i].starts_with("~");
      const std::string file = worker ? files[i].substr(1) : files[i];
      report_.line((i < titleFiles_ && !worker ? "file-title " : "file-run ") + file);
    }
  }

  void reportMemory(const std::string& when) {
    const auto [rss, hwm] = residentKb();
    report_.line("memory-" + when + " " + std::to_string(rss) + " " + std::to_string(hwm));
  }

  std::unique_ptr<lumora::Game>& game_;
  Report& report_;
  Step step_ = Step::Title;
  bool titleShown_ = false, sceneShown_ = false;
  std::size_t titleFiles_ = 0;
  std::vector<std::string> screens_;
  std::size_t next_ = 0;
  int frames_ = 0;
};

int runGame(int fd, const std::string& host, const std::string& screen,
            const std::string& dataDir) {
  const std::string graph = host + "graph/";
  const char* args[] = {"lumora",   "--host",       host.c_str(), "--graph",      graph.c_str(),
                        "--screen", screen.c_str(), "--data-dir", dataDir.c_str()};
  lumora::Settings settings;
  engine::CommandLine line("lumora");
  lumora::addSettingOptions(line.cli(), settings);
  std::string error;
  if (line.parse(std::size(args), args, error) != engine::CommandLine::Outcome::Run) {
    std::cerr << "bench_startup: " << error << "\n";
    return 2;
  }
  Report report(fd);
  std::unique_ptr<lumora::Game> game;
  engine::sdl::GameHooks hooks = lumora::gameHooks(std::move(settings), game);
  Probe probe(game, report);
  hooks.shown = [&probe] { return probe.shown(); };
  return engine::sdl::run(line.options(), std::move(hooks));
}

// The anchor's child: SDL alone with the title's pictures, then the run screen's.
int runRaw(int fd, const std::string& screen, const std::string& listFile) {
  engine::DeviceInfo device;
  std::sscanf(screen.c_str(), "%dx%d", &device.screenWidth, &device.screenHeight);
  std::vector<std::vector<std::string>> batches(2);
  std::ifstream in(listFile);
  std::string kind, file;
  while (in >> kind >> file)
    batches[kind == "file-title" ? 0 : 1].push_back(file);
  Report report(fd);
  const bool ok = bench::rawPictures(device, batches, [&](std::size_t batch) {
    report.line((batch == 0 ? "title " : "settled ") + std::to_string(monotonicNs()));
    if (batch == 0) report.line("tap " + std::to_string(monotonicNs()));
  });
  return ok ? 0 : 1;
}

// One child run: the lines it reported, keyed by their first word.
using Lines = std::multimap<std::string, std::string>;

std::optional<Lines> runChild(std::vector<std::string> args, long long& started) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  args.insert(args.begin() + 1, std::to_string(fds[1]));
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  started = monotonicNs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self.c_str()));
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(self.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  Lines lines;
  std::string pending;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    pending.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::istringstream text(pending);
  std::string line;
  while (std::getline(text, line)) {
    const auto space = line.find(' ');
    lines.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return lines;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Figures {
  std::vector<double> launch, scene, settled, titleRss, runRss, allRss, allHwm;
  std::size_t titleDecodes = 0, runDecodes = 0, distinct = 0;

  void add(const Lines& lines, long long started) {
    const auto at = [&](const char* key) {
      const auto it = lines.find(key);
      return it == lines.end() ? -1.0 : std::stod(it->second);
    };
    const double ms = 1e-6;
    launch.push_back((at("title") - started) * ms);
    if (lines.count("scene")) scene.push_back((at("scene") - at("tap")) * ms);
    settled.push_back((at("settled") - at("tap")) * ms);
    if (const auto it = lines.find("memory-title"); it != lines.end())
      titleRss.push_back(std::stod(it->second) / 1024);
    if (const auto it = lines.find("memory-run"); it != lines.end())
      runRss.push_back(std::stod(it->second) / 1024);
    if (const auto it = lines.find("memory-all"); it != lines.end()) {
      std::istringstream in(it->second);
      double rss = 0, hwm = 0;
      in >> rss >> hwm;
      allRss.push_back(rss / 1024);
      allHwm.push_back(hwm / 1024);
    }
    titleDecodes = lines.count("file-title");
    runDecodes = lines.count("file-run");
    std::vector<std::string> files;
    for (const auto& [key, file] : lines)
      if (key.starts_with("file-")) files.push_back(file);
    std::sort(files.begin(), files.end());
    distinct = std::unique(files.begin(), files.end()) - files.begin();
  }
};

int runBenchmark(int runs, const std::string& screen) {
  std::unique_ptr<bench::LocalServer> local;
  std::string host;
  if (const char* given = std::getenv("LUMORA_BENCH_HOST")) {
    host = given;
  } else {
    local = std::make_unique<bench::LocalServer>();
    host = local->base();
  }
  if (host.empty()) {
    std::cerr << "bench_startup: no game server\n";
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  // The software renderer shows its frames itself: no OpenGL rasteriser beneath it.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto scratch =
      std::filesystem::temp_directory_path() / ("lumora-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  const std::string dataDir = (scratch / "data").string();
  const std::string listFile = (scratch / "pictures.txt").string();

  // The first run signs the demo player in for the day and fills the download folder, as a
  // player's phone has before; it is not counted.
  Figures game;
  for (int i = 0; i <= runs; ++i) {
    long long started = 0;
    const auto lines = runChild({"--game", host, screen, dataDir}, started);
    if (!lines || !lines->count("settled")) {
      std::cerr << "bench_startup: the game did not reach the run screen\n";
      return 1;
    }
    if (i == 0) continue;
    game.add(*lines, started);
    if (i == 1) {
      std::ofstream list(listFile);
      for (const auto& [key, file] : *lines)
        if (key.starts_with("file-")) list << key << " " << file << "\n";
    }
  }
  Figures raw;
  for (int i = 0; i < runs; ++i) {
    long long started = 0;
    const auto lines = runChild({"--raw", screen, listFile}, started);
    if (!lines) {
      std::cerr << "bench_startup: SDL alone did not start\n";
      return 1;
    }
    raw.add(*lines, started);
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);

  std::printf("medians of %d runs at %s\n", runs, screen.c_str());
  std::printf("%-44s %9s %11s %7s\n", "", "game", "SDL alone", "ratio");
  const auto row = [](const char* what, const std::vector<double>& ours,
                      const std::vector<double>& anchor) {
    const double a = median(ours), b = median(anchor);
    if (anchor.empty()) {
      std::printf("%-44s %6.1f ms\n", what, a);
    } else {
      std::printf("%-44s %6.1f ms %8.1f ms %6.2fx\n", what, a, b, b > 0 ? a / b : 0);
    }
  };
  row("launch to the first title frame", game.launch, raw.launch);
  row("tap on start to the run scene's first frame", game.scene, {});
  row("tap on start to the settled run screen", game.settled, raw.settled);
  std::printf("%-44s %6.1f MB\n", "resident, title screen up", median(game.titleRss));
  std::printf("%-44s %6.1f MB\n", "resident, run screen up", median(game.runRss));
  std::printf("%-44s %6.1f MB (peak %.1f MB)\n", "resident, back after every screen",
              median(game.allRss), median(game.allHwm));
  std::printf("pictures decoded: %zu for the title frame, %zu for the run screen (%zu files)\n",
              game.titleDecodes, game.runDecodes, game.distinct);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 5 && args[0] == "--game")
    return runGame(std::stoi(args[1]), args[2], args[3], args[4]);
  if (args.size() == 4 && args[0] == "--raw") return runRaw(std::stoi(args[1]), args[2], args[3]);
  int runs = 15;
  std::string screen = "640x1140";
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--runs") runs = std::max(1, std::stoi(args[i + 1]));
    if (args[i] == "--screen") screen = args[i + 1];
  }
  return runBenchmark(runs, screen);
}
