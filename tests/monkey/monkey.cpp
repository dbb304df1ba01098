#include "monkey.hpp"

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "chaos_peer.hpp"
#include "demo_server.hpp"
#include "driven_program.hpp"
#include "engine/tree_json.hpp"
#include "odd_texts.hpp"
#include "support/scratch_folder.hpp"

namespace monkey {

using nlohmann::json;

namespace {

// How many steps are printed with a fault, and how many lines of each program's own output.
constexpr std::size_t kStepsShown = 30;
constexpr std::size_t kLinesShown = 60;
// The same alert back this many times in a row, with nothing but its buttons pressed, is a loop.
constexpr int kAlertLoop = 12;
// The loading overlay still up after this much game time (well past the transfers' own
// timeouts, which count the game's clock) and this many steps.
constexpr long kLoadingStuckMs = 120000;
constexpr int kLoadingStuck = 40;

// How often a demo server that found no free port is started, and what it says then.
constexpr int kServerStarts = 5;
const std::string kNoPort = "Address already in use";

// What a sanitizer writes when it finds something.
const char* const kSanitizerWords[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                       "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer"};

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string lastLines(const std::string& text, std::size_t count) {
  // From the end, past `count` line ends (the text's own last one aside).
  std::size_t at = text.size();
  if (at > 0 && text[at - 1] == '\n') --at;
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t nl = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    if (nl == std::string::npos) return text;
    at = nl;
  }
  return text.substr(at + 1);
}

bool sanitizerSpoke(const std::string& text) {
  for (const char* word : kSanitizerWords) {
    if (text.find(word) != std::string::npos) return true;
  }
  return false;
}

// A short, printable form of a text typed: long ones by their length.
std::string shortly(const std::string& text) {
  if (text.size() <= 40) return json(text).dump();
  return json(text.substr(0, 12)).dump() + "... (" + std::to_string(text.size()) + " bytes)";
}

bool isPanel(const json& node) {
  const json& id = node.value("id", json());
  return id.is_string() && id.get<std::string>().rfind("popup", 0) == 0 &&
         id.get<std::string>() != "popupLoad";
}

bool takesTouch(const std::string& type) {
  return type == "button" || type == "checkbox" || type == "radio";
}

}  // namespace

// One route's world and game, each session with a folder and a database of its own.
struct Monkey::Session {
  const Route* route = nullptr;
  lumora::testing::ScratchFolder dir{"lumora-monkey"};
  std::unique_ptr<e2e::DemoServer> server;
  std::unique_ptr<chaos::ChaosPeer> chaos;  // between the game and the server, when asked for
  std::unique_ptr<e2e::DrivenProgram> app;
  bool ended = false;  // the game is gone: crashed, or ended by itself
};

Monkey::Monkey(const Options& options, std::uint32_t seed)
    : options_(options), seed_(seed), rng_(seed) {}

Monkey::~Monkey() = default;

Outcome Monkey::run() {
  const auto all = routes();
  std::size_t route = seed_ % all.size();
  while (outcome_.steps < options_.steps && !outcome_.fault) {
    if (!start(all[route])) break;
    Next next = Next::Go;
    while (next == Next::Go && outcome_.steps < options_.steps && !outcome_.fault) {
      ++outcome_.steps;
      next = step();
    }
    finish();
    if (next == Next::Restart && outcome_.steps < options_.steps) ++outcome_.restarts;
    route = (route + 1 + below(static_cast<std::uint32_t>(all.size() - 1))) % all.size();
  }
  return std::move(outcome_);
}

bool Monkey::start(const Route& route) {
  session_ = std::make_unique<Session>();
  session_->route = &route;
  std::vector<std::string> extra;
  if (route.campaignClosed) {
    json content = json::parse(readAll(options_.content), nullptr, false);
    if (!content.is_object()) {
      fail("the content file " + options_.content.string() + " cannot be read");
      return false;
    }
    content["campaign"]["open"] = false;
    const auto file = session_->dir / "closed.json";
    std::ofstream(file) << content.dump();
    extra = {"--content", file.string()};
  }
  // On a busy machine a free port can run out for a moment (every local port taken or waiting
  // out its close): a server that could not listen is started again a little later.
  for (int attempt = 0; attempt < kServerStarts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::seconds(attempt));
    session_->server =
        std::make_unique<e2e::DemoServer>(options_.server, session_->dir / "lumora.db", extra);
    if (!session_->server->base().empty() ||
        readAll(session_->dir / "server.err").find(kNoPort) == std::string::npos) {
      break;
    }
  }
  std::string base = session_->server->base();
  if (base.empty()) {
    session_->server.reset();
    fail("the demo server did not come up: " + readAll(session_->dir / "server.err") +
         readAll(session_->dir / "server.out"));
    return false;
  }
  if (options_.chaosRate >= 0) {
    session_->chaos = std::make_unique<chaos::ChaosPeer>(base, rng_(), options_.chaosRate);
    base = session_->chaos->base();
  }
  session_->app = std::make_unique<e2e::DrivenProgram>(
      std::vector<std::string>{options_.app, "--headless", "--automation", "--data-dir",
                               (session_->dir / "app").string(), "--host", base, "--graph",
                               base + "graph/", "--fb-user", route.fbUser},
      session_->dir / "app.err");
  log(std::string("start: ") + route.name);
  signature_.clear();
  sameFor_ = staleFor_ = sameAlertFor_ = loadingFor_ = 0;
  loadingMs_ = 0;
  lastAlert_.clear();
  reachedBefore_ = outcome_.reach.size();
  return true;
}

void Monkey::finish() {
  if (!session_) return;
  Session& s = *session_;
  if (!s.ended) {
    s.app->sendLine(json{{"cmd", "quit"}}.dump());
    const int status = s.app->finish();
    if (status != 0 && !outcome_.fault) {
      fail(status < 0 ? "the game did not end when asked to quit"
                      : "the game ended with status " + std::to_string(status) + " on quit");
    }
  }
  s.app.reset();
  if (s.chaos) {
    const chaos::FaultCounts counts = s.chaos->counts();
    for (std::size_t k = 0; k < counts.size(); ++k)
      outcome_.injected[k] += counts[k];
  }
  s.chaos.reset();
  if (!s.server->running() && !outcome_.fault) fail("the demo server stopped");
  s.server.reset();  // its sanitizer report, if any, is written as it ends
  const std::string appErrors = readAll(s.dir / "app.err");
  const std::string serverErrors = readAll(s.dir / "server.err");
  if (!outcome_.fault && (sanitizerSpoke(appErrors) || sanitizerSpoke(serverErrors))) {
    fail("a sanitizer report");
  }
  if (outcome_.fault) {
    *outcome_.fault +=
        "\n--- the game's standard error, last lines:\n" + lastLines(appErrors, kLinesShown) +
        "\n--- the server's standard error, last lines:\n" + lastLines(serverErrors, kLinesShown);
  }
  session_.reset();
}

Monkey::Next Monkey::step() {
  const auto alerts = send({{"cmd", "alerts"}});
  if (!alerts) return Next::Stop;
  const json& open = (*alerts)["alerts"];
  if (!open.empty()) {
    const json& newest = open.back();
    const std::string text = newest.value("title", "") + ": " + newest.value("message", "");
    sameAlertFor_ = text == lastAlert_ ? sameAlertFor_ + 1 : 1;
    lastAlert_ = text;
    if (sameAlertFor_ >= kAlertLoop) {
      fail("the alert \"" + text + "\" comes back each time it is closed");
      return Next::Stop;
    }
    const std::size_t buttons = newest.value("buttons", json::array()).size();
    if (buttons == 0) return moveClock();
    const std::uint32_t pick = below(static_cast<std::uint32_t>(buttons));
    log("alert \"" + text + "\": button " + std::to_string(pick));
    if (!send({{"cmd", "alert"}, {"button", pick}})) return Next::Stop;
    return moveClock();
  }
  sameAlertFor_ = 0;
  lastAlert_.clear();

  const auto tree = send({{"cmd", "tree"}});
  if (!tree) return Next::Stop;
  const std::string screen = tree->value("screen", "");
  outcome_.reach.screen(screen);
  std::string signature = screen;
  // What takes touches by its type, and everything else on show: pictures and groups may
  // answer a touch too (a friend's thumbnail, a card).
  std::vector<json> touchable, fields, others;
  bool loading = false;
  for (json& n : engine::flattenTree(tree->value("tree", json::object()))) {
    if (!n.value("shown", false)) continue;
    if (n.value("id", json()) == "popupLoad") loading = true;
    if (isPanel(n)) {
      outcome_.reach.panel(n["id"].get<std::string>());
      signature += " " + n["id"].get<std::string>();
    }
    const std::string type = n.value("type", "");
    if (!n.contains("enabled")) {
      if (n.value("width", 0.0) > 0 && n.value("height", 0.0) > 0) others.push_back(n);
      continue;
    }
    if (!n.value("enabled", false)) continue;
    if (takesTouch(type))
      touchable.push_back(std::move(n));
    else if (type == "field" && n.value("id", json()).is_string())
      fields.push_back(std::move(n));
  }

  loadingFor_ = loading ? loadingFor_ + 1 : 0;
  if (!loading) loadingMs_ = 0;
  loading_ = loading;
  if (loadingFor_ >= kLoadingStuck && loadingMs_ >= kLoadingStuckMs) {
    fail("the loading overlay stays up on " + screen);
    return Next::Stop;
  }
  sameFor_ = signature == signature_ ? sameFor_ + 1 : 0;
  signature_ = signature;
  staleFor_ = outcome_.reach.size() > reachedBefore_ ? 0 : staleFor_ + 1;
  reachedBefore_ = outcome_.reach.size();
  if (sameFor_ >= options_.stuckSteps || staleFor_ >= options_.staleSteps) {
    log("stuck on " + signature + ": restart");
    return Next::Restart;
  }

  // Fields left empty are filled first more often than not, so that forms get sent.
  const bool emptyField = std::any_of(fields.begin(), fields.end(),
                                      [](const json& f) { return f.value("text", "").empty(); });
  const std::uint32_t roll = below(100);
  if (!fields.empty() && (roll < 20 || (emptyField && roll < 50))) return typeSomething(fields);
  if (!touchable.empty() && roll < 75) return tapSomething(touchable);
  if (!others.empty() && roll < 85) return tapSomething(others);
  if (roll < 90) {
    // A touch anywhere, on nothing in particular.
    const int x = static_cast<int>(below(541)), y = static_cast<int>(below(961));
    log(screen + ": tap at " + std::to_string(x) + "," + std::to_string(y));
    if (!send({{"cmd", "tap"}, {"x", x}, {"y", y}})) return Next::Stop;
  }
  if (roll >= 98) {
    log(screen + ": screenshot");
    if (!send({{"cmd", "screenshot"}, {"path", (session_->dir / "shot.png").string()}}))
      return Next::Stop;
  }
  return moveClock();
}

Monkey::Next Monkey::tapSomething(const std::vector<json>& nodes) {
  const json& n = nodes[below(static_cast<std::uint32_t>(nodes.size()))];
  const json& id = n.value("id", json());
  json cmd{{"cmd", "tap"}};
  std::string what;
  if (id.is_string() && below(2) == 0) {
    cmd["id"] = id;
    what = id.get<std::string>();
  } else {
    // At its centre: the object under the finger may be another one above it.
    const double x = n.value("x", 0.0) + n.value("width", 0.0) / 2;
    const double y = n.value("y", 0.0) + n.value("height", 0.0) / 2;
    cmd["x"] = x;
    cmd["y"] = y;
    what = (id.is_string() ? id.get<std::string>() : n.value("type", "")) + " at " +
           std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  }
  const auto reply = send(cmd);
  if (!reply) return Next::Stop;
  log(signature_ + ": tap " + what + " -> " + reply->value("hit", json()).dump());
  return moveClock();
}

Monkey::Next Monkey::typeSomething(const std::vector<json>& fields) {
  const json& f = fields[below(static_cast<std::uint32_t>(fields.size()))];
  const auto& texts = oddTexts();
  const std::string& text = texts[below(static_cast<std::uint32_t>(texts.size()))];
  const std::string id = f["id"].get<std::string>();
  log(signature_ + ": type " + shortly(text) + " into " + id);
  if (!send({{"cmd", "type"}, {"id", id}, {"text", text}})) return Next::Stop;
  if (below(4) == 0) {
    log(signature_ + ": submit " + id);
    if (!send({{"cmd", "submit"}, {"id", id}})) return Next::Stop;
  }
  return moveClock();
}

Monkey::Next Monkey::moveClock() {
  const std::uint32_t roll = below(100);
  json cmd;
  if (session_->chaos && roll < 5) {
    // The replies the chaos peer held back arrive late, for whatever screen is up by now.
    session_->chaos->releaseLate();
    log("late replies released");
  }
  if (roll < 35) {
    cmd = {{"cmd", "settle"}, {"timeout_ms", 2000}};
  } else {
    const std::uint32_t ms = roll < 70   ? between(0, 500)
                             : roll < 92 ? between(500, 3000)
                             : roll < 99 ? between(3000, 30000)
                                         : between(60000, 180000);
    cmd = {{"cmd", "advance"}, {"ms", ms}};
    if (loading_) loadingMs_ += ms;
  }
  log(roll < 35 ? std::string("settle") : "advance " + cmd["ms"].dump() + " ms");
  return send(cmd) ? Next::Go : Next::Stop;
}

std::optional<json> Monkey::send(const json& cmd) {
  Session& s = *session_;
  if (cmd.value("cmd", "") == "tap") ++outcome_.taps;
  s.app->sendLine(cmd.dump());
  const auto line = s.app->readLine(30000);
  if (!line) {
    s.ended = true;
    const int status = s.app->finish(2000);
    if (status < 0)
      fail("no answer to " + cmd.dump().substr(0, 200) + " within 30 s: a hang");
    else
      fail("the game ended with status " + std::to_string(status) + " on " +
           cmd.dump().substr(0, 200));
    return std::nullopt;
  }
  json reply = json::parse(*line, nullptr, false);
  if (!reply.is_object() || !reply.value("ok", false)) {
    fail("the driver refused " + cmd.dump().substr(0, 200) + ": " + line->substr(0, 300));
    return std::nullopt;
  }
  return reply;
}

void Monkey::fail(const std::string& what) {
  if (outcome_.fault) return;
  std::string text = "seed " + std::to_string(seed_) + ", step " + std::to_string(outcome_.steps) +
                     ", route \"" + (session_ && session_->route ? session_->route->name : "") +
                     "\": " + what + "\n--- the last steps:\n";
  for (const auto& s : lastSteps_)
    text += "  " + s + "\n";
  outcome_.fault = text;
}

void Monkey::log(const std::string& line) {
  lastSteps_.push_back("#" + std::to_string(outcome_.steps) + " " + line);
  if (options_.trace) std::cerr << "seed " << seed_ << " " << lastSteps_.back() << "\n";
  if (lastSteps_.size() > kStepsShown) lastSteps_.pop_front();
}

}  // namespace monkey
