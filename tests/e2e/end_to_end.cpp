/*
 * Drives the app by JSON commands and judges it by the replies. The server starts first, because
 * its base address goes into the app's options; after a tap that sets requests going, settle()
 * lets them end before the outcome is read. Queries by id, text or image fetch a fresh tree on
 * every call.
 */
#include "end_to_end.hpp"

#include "engine/tree_json.hpp"

namespace e2e {

using nlohmann::json;

std::string EndToEnd::startDemoServer(const std::string& program,
                                      const std::vector<std::string>& extra) {
  // The old server must end before the new one is built, as both open the same lumora.db.
  server_.reset();
  server_ = std::make_unique<DemoServer>(program, dir() / "lumora.db", extra);
  return server_->base();
}

DrivenProgram& EndToEnd::start(const std::string& program, std::vector<std::string> extra) {
  std::vector<std::string> argv{program, "--headless", "--automation", "--data-dir",
                                (dir() / "app").string()};
  argv.insert(argv.end(), extra.begin(), extra.end());
  app_ = std::make_unique<DrivenProgram>(argv);
  return *app_;
}

DrivenProgram& EndToEnd::startApp(const std::string& program, const std::string& base,
                                  std::vector<std::string> extra) {
  std::vector<std::string> args{"--host", base, "--graph", base + "graph/"};
  args.insert(args.end(), extra.begin(), extra.end());
  return start(program, std::move(args));
}

void EndToEnd::startRunning(const std::string& program, const std::string& base,
                            const std::string& user, std::vector<std::string> extra) {
  extra.insert(extra.begin(), {"--fb-user", user});
  // An ASSERT leaves only this function, so a caller that must not go on checks HasFatalFailure().
  ASSERT_TRUE(startApp(program, base, std::move(extra)).started());
  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(screen(), "playGame");
  if (shown("popupDaily")) {
    tap("backButton");
    settle();
  }
}

json EndToEnd::command(const json& cmd) {
  const json reply = app_->command(cmd);
  EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << cmd << " -> " << reply;
  // Anything but an object becomes {}, so callers can look up keys without a type error.
  return reply.is_object() ? reply : json::object();
}

json EndToEnd::tap(const std::string& id) {
  // Bypasses command() and its expectation: a tap that hits nothing gives null for the test to
  // judge.
  const json reply = app_->command({{"cmd", "tap"}, {"id", id}});
  return reply.is_object() ? reply.value("hit", json(nullptr)) : json(nullptr);
}

void EndToEnd::settle() {
  // A reply without "pending" reads as null, which is not 0, so it fails too.
  EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 10000}})["pending"], 0);
}

std::string EndToEnd::screen() {
  return command({{"cmd", "tree"}}).value("screen", "");
}

json EndToEnd::me() {
  return command({{"cmd", "state"}})["appData"]["me"];
}

std::vector<json> EndToEnd::drawn() {
  return engine::flattenTree(command({{"cmd", "tree"}}).value("tree", json::object()));
}

std::vector<json> EndToEnd::shownNodes() {
  std::vector<json> out;
  for (auto& n : drawn()) {
    if (n.value("shown", false)) out.push_back(std::move(n));
  }
  return out;
}

bool EndToEnd::shown(const std::string& id) {
  for (const auto& n : shownNodes()) {
    // Compared as json, since reading a null id as a string would throw.
    if (n.value("id", json()) == id) return true;
  }
  return false;
}

bool EndToEnd::hasText(const std::string& text) {
  for (const auto& n : shownNodes()) {
    if (n.value("text", "") == text) return true;
  }
  return false;
}

std::vector<json> EndToEnd::withImage(const std::string& file) {
  std::vector<json> out;
  for (auto& n : shownNodes()) {
    if (n.value("image", "") == file) out.push_back(std::move(n));
  }
  return out;
}

std::string EndToEnd::onlyAlert() {
  const json alerts = command({{"cmd", "alerts"}})["alerts"];
  EXPECT_EQ(alerts.size(), 1u) << alerts;
  // With no alert open the count above has already failed, and the message stays empty.
  const std::string message = alerts.empty() ? "" : alerts[0].value("message", "");
  command({{"cmd", "alert"}, {"button", "OK"}});
  return message;
}

int EndToEnd::quit() {
  command({{"cmd", "quit"}});
  return app_->finish();
}

}  // namespace e2e
