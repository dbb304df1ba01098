#pragma once

// The run screen built from run data, for tests of the panels it opens.
#include <string>
#include <vector>

#include "fixture.hpp"

namespace lumora::testing {

class RunPanelFixture : public GameFixture {
 protected:
  static constexpr const char* kHost = "http://127.0.0.1:8080/";

  void SetUp() override {
    boot();
    me().fbid = "100";
    me().daily = "false";
  }

  // Enters the run screen with 1,000 coins at 10 km/h; its background requests stay unanswered.
  void enter() {
    go("playGame");
    reply("load-my-data.php", nlohmann::json{{"chaid", "3"},
                                             {"kilometer", "12.5"},
                                             {"friendnum", "4"},
                                             {"speed", 10},
                                             {"water", 20},
                                             {"zoneid", "1"},
                                             {"provinceid", "7"},
                                             {"provincestart", "ก"},
                                             {"provinceend", "ข"},
                                             {"currentrun", "3.5"},
                                             {"endrun", "60"},
                                             {"coin", "1000"}}
                                  .dump());
  }

  // The addresses sent that hold urlPart, oldest first.
  std::vector<std::string> sent(const std::string& urlPart) {
    std::vector<std::string> out;
    for (const auto& r : net().log()) {
      if (r.url.find(urlPart) != std::string::npos) out.push_back(r.url);
    }
    return out;
  }

  // What a group shows, in draw order: each text, and each picture as its file name.
  std::vector<std::string> contents(const std::string& id) {
    std::vector<std::string> out;
    if (engine::Node* node = find(id)) collect(*node, out);
    return out;
  }
  static void collect(const engine::Node& node, std::vector<std::string>& out) {
    if (const auto* t = dynamic_cast<const engine::Text*>(&node)) out.push_back(t->text());
    if (const auto* i = dynamic_cast<const engine::Image*>(&node)) out.push_back(i->file());
    if (const auto* g = dynamic_cast<const engine::Group*>(&node)) {
      for (const auto& c : g->children())
        collect(*c, out);
    }
  }
  // The run screen's coin count, "x " and the coins.
  std::string runCoinText() {
    std::vector<std::string> all;
    collect(engine().composer().screen("playGame")->view(), all);
    for (const auto& t : all) {
      if (t.rfind("x ", 0) == 0) return t;
    }
    return "";
  }
  // The shown buttons among ids.
  std::vector<std::string> shownOf(const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    for (const auto& id : ids) {
      if (shown(id)) out.push_back(id);
    }
    return out;
  }
};

}  // namespace lumora::testing
