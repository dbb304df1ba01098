#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "fixture.hpp"

namespace lumora::testing {

// The addresses the default settings give.
inline constexpr const char* kGraph = "http://127.0.0.1:8080/graph/";
inline constexpr const char* kHost = "http://127.0.0.1:8080/";
inline constexpr const char* kLogin =
    "http://127.0.0.1:8080/graph/dialog/oauth?client_id=1000000000001"
    "&scope=publish_actions%2Cemail%2Cuser_likes%2Cuser_birthday%2Cuser_photos";
inline constexpr const char* kLikesPath = "graph/me/likes/1000000000002?";

// A member check reply of an open campaign with the set-up flags given, 120 coins and one tool.
inline nlohmann::json member(const std::string& reg = "true", const std::string& character = "true",
                             const std::string& zone = "true", const std::string& ends = "false") {
  return {{"openapp", "true"},
          {"register", reg},
          {"character", character},
          {"zone", zone},
          {"ends", ends},
          {"coin", "120"},
          {"sound", "on"},
          {"daily", "false"},
          {"tool", nlohmann::json::array({{{"toolid", 7}, {"num", "2"}, {"pic", "t/7.png"}}})}};
}

// The title screen on a booted game, with steps that answer Facebook and the game server the
// way a signed-in player's would.
class TitleFixture : public GameFixture {
 protected:
  void start(Settings settings = {}) {
    boot({}, std::move(settings));
    go("home");
  }

  static std::string profile(const std::string& id = "100001") {
    return nlohmann::json{
        {"id", id}, {"name", "สมชาย ใจดี"}, {"first_name", "สมชาย"}, {"email", "s@example.org"}}
        .dump();
  }
  static std::string likes(int entries) {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < entries; ++i)
      data.push_back({{"id", std::to_string(1000000000002 + i)}, {"name", "page"}});
    return nlohmann::json{{"data", data}}.dump();
  }
  void answerLogin(const std::string& token = "T1") {
    reply("dialog/oauth", nlohmann::json{{"access_token", token}, {"user_id", "100001"}}.dump());
  }
  // Taps the button and signs in up to the member check (or the gate).
  void signIn(const std::string& button = "startButton", int likeEntries = 1,
              const std::string& id = "100001") {
    ASSERT_TRUE(tap(button));
    answerLogin();
    reply("graph/me?", profile(id));
    reply(kLikesPath, likes(likeEntries));
  }
  void answerMember(const nlohmann::json& body) { reply("check-member.php", body.dump()); }

  engine::Group& homeView() { return engine().composer().screen("home")->view(); }
  // Whether both title buttons are enabled (true) or both disabled (false); fails on a mix.
  bool titleButtonsEnabled() {
    auto* start = dynamic_cast<engine::Button*>(homeView().find("startButton"));
    auto* option = dynamic_cast<engine::Button*>(homeView().find("optionButton"));
    if (!start || !option) {
      ADD_FAILURE() << "the title buttons are missing";
      return false;
    }
    EXPECT_EQ(start->enabled(), option->enabled()) << "the title buttons disagree";
    return start->enabled();
  }
  bool titleButtonsDisabled() { return !titleButtonsEnabled(); }
  bool buttonEnabled(const char* id) {
    auto* b = dynamic_cast<engine::Button*>(homeView().find(id));
    return b && b->enabled();
  }
  bool panelShown(const char* panel) {
    engine::Node* n = homeView().find(panel);
    return n && n->shown();
  }
  std::vector<std::string> titleAlerts() {
    std::vector<std::string> out;
    for (const auto& a : alerts()) {
      EXPECT_EQ(a.title, "Lumora 3");
      out.push_back(a.message);
    }
    return out;
  }
};

}  // namespace lumora::testing
