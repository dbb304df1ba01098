// The built app signs a registered player in through its automation driver, against a scripted
// peer standing in for both Facebook and the game server.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "driven_program.hpp"
#include "scripted_peer.hpp"

namespace e2e {
namespace {

// Built only where the lumora program is.
#ifdef LUMORA_E2E_LUMORA

using nlohmann::json;

constexpr const char* kToken = "E2E-TOKEN";
constexpr const char* kLoginTarget =
    "/graph/dialog/oauth?client_id=1000000000001"
    "&scope=publish_actions%2Cemail%2Cuser_likes%2Cuser_birthday%2Cuser_photos";

// Facebook under /graph/ and the member check of a player with a zone; nothing else is known.
ScriptedPeer::Response answer(const ScriptedPeer::Request& r) {
  const std::string& t = r.target;
  const bool tokenOk = t.find(std::string("access_token=") + kToken) != std::string::npos;
  if (t == kLoginTarget) {
    return {200, json{{"access_token", kToken}, {"user_id", "100001"}}.dump()};
  }
  if (t.rfind("/graph/me?", 0) == 0 && tokenOk) {
    return {200, json{{"id", "100001"},
                      {"name", "สมชาย ใจดี"},
                      {"first_name", "สมชาย"},
                      {"email", "somchai@example.org"}}
                     .dump()};
  }
  if (t.rfind("/graph/me/likes/1000000000002?", 0) == 0 && tokenOk) {
    return {200, R"({"data":[{"id":"1000000000002","name":"Lumora"}]})"};
  }
  if (t == "/check-member.php?force&fbid=100001") {
    return {200, json{{"openapp", "true"},
                      {"register", "true"},
                      {"character", "true"},
                      {"zone", "true"},
                      {"ends", "false"},
                      {"coin", 250},
                      {"sound", "on"},
                      {"daily", "false"},
                      {"tool", json::array()}}
                     .dump()};
  }
  return {404, R"({"error":"not here"})"};
}

class TitleSignIn : public ::testing::Test {
 protected:
  TitleSignIn() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lumora-e2e-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~TitleSignIn() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(TitleSignIn, StartSignsARegisteredPlayerInAndLandsOnTheRunScreen) {
  ScriptedPeer peer(answer);
  DrivenProgram app({LUMORA_E2E_LUMORA, "--headless", "--automation", "--host", peer.base(),
                     "--graph", peer.base() + "graph/", "--data-dir", (dir_ / "data").string()});
  ASSERT_TRUE(app.started());
  auto command = [&app](const json& cmd) {
    const json reply = app.command(cmd);
    EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << cmd << " -> " << reply;
    return reply.is_object() ? reply : json::object();
  };

  command({{"cmd", "settle"}});
  EXPECT_EQ(command({{"cmd", "tap"}, {"id", "startButton"}}).value("hit", json()), "startButton");
  EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 10000}}).value("pending", -1), 0);

  EXPECT_EQ(command({{"cmd", "tree"}}).value("screen", ""), "playGame");
  const json state = command({{"cmd", "state"}});
  EXPECT_EQ(state.value("/sound/playing"_json_pointer, json()), json::array({2}));
  const json appData = state.value("appData", json::object());
  EXPECT_EQ(appData.value("checkMember", false), true);
  const json me = appData.value("me", json::object());
  EXPECT_EQ(me.value("fbid", ""), "100001");
  EXPECT_EQ(me.value("fbfullname", ""), "สมชาย ใจดี");
  EXPECT_EQ(me.value("zone", ""), "true");
  EXPECT_EQ(me.value("coin", 0), 250);
  command({{"cmd", "quit"}});
  EXPECT_EQ(app.finish(), 0);

  // The member check went out once, with the token of the login as its bearer.
  int checks = 0;
  bool loggedIn = false;
  for (const auto& r : peer.requests()) {
    loggedIn = loggedIn || r.target == kLoginTarget;
    if (r.target.rfind("/check-member.php", 0) != 0) continue;
    ++checks;
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.authorization, std::string("Bearer ") + kToken);
  }
  EXPECT_TRUE(loggedIn);
  EXPECT_EQ(checks, 1);
}

// The first shown node with the id in a tree, or null.
const json* shownNode(const json& node, const std::string& id) {
  if (!node.is_object() || !node.value("shown", false)) return nullptr;
  if (node.value("id", json()) == id) return &node;
  const auto children = node.find("children");
  if (children == node.end()) return nullptr;
  for (const json& child : *children) {
    if (const json* hit = shownNode(child, id)) return hit;
  }
  return nullptr;
}

TEST_F(TitleSignIn, AMemberCheckThatNeverAnswersTimesOutOnTheClockAndGivesStartBack) {
  ScriptedPeer peer([](const ScriptedPeer::Request& r) {
    if (r.target.rfind("/check-member.php", 0) == 0) return ScriptedPeer::Response{0, "", true};
    return answer(r);
  });
  DrivenProgram app({LUMORA_E2E_LUMORA, "--headless", "--automation", "--host", peer.base(),
                     "--graph", peer.base() + "graph/", "--data-dir", (dir_ / "data").string()});
  ASSERT_TRUE(app.started());
  auto command = [&app](const json& cmd) {
    const json reply = app.command(cmd);
    EXPECT_TRUE(reply.is_object() && reply.value("ok", false)) << cmd << " -> " << reply;
    return reply.is_object() ? reply : json::object();
  };
  auto shown = [&](const std::string& id) {
    const json reply = command({{"cmd", "tree"}});
    const auto tree = reply.find("tree");
    const json* node = tree == reply.end() ? nullptr : shownNode(*tree, id);
    return node ? *node : json();
  };

  command({{"cmd", "settle"}});
  command({{"cmd", "tap"}, {"id", "startButton"}});
  // Waiting on the network, however long, leaves the check in flight behind the overlay.
  EXPECT_EQ(command({{"cmd", "settle"}, {"timeout_ms", 500}}).value("pending", -1), 1);
  EXPECT_TRUE(shown("popupLoad").is_object());
  EXPECT_EQ(shown("startButton").value("enabled", true), false);

  command({{"cmd", "advance"}, {"ms", 31000}});
  EXPECT_TRUE(shown("popupLoad").is_null()) << "the overlay comes down on the transport error";
  EXPECT_EQ(shown("startButton").value("enabled", false), true);
  EXPECT_EQ(command({{"cmd", "settle"}}).value("pending", -1), 0);
  command({{"cmd", "quit"}});
  EXPECT_EQ(app.finish(), 0);
}

#endif
}  // namespace
}  // namespace e2e
