#pragma once

#include <array>
#include <set>
#include <string>

#include "panels/run/mission_replies.hpp"
#include "panels/run/run_panel.hpp"

namespace lumora::mission {

// The missions panel: the current province's mission, a row for each of its tools with the
// count held against the count needed, the hand-in, and a help button for each tool friends may
// be asked for. Built hidden by the run screen; the server decides whether the mission is done.
class Mission : public panel::RunPanel, public MissionOps {
 public:
  explicit Mission(Game& game);

  void load() override { loadMission(); }
  void loadMission();
  void sendMission();
  // Opens the friend selection panel for the tool of row n (0 to 2).
  void helpMission(std::size_t n);
  void hideButton();
  // Its five buttons: close, check and the three help buttons.
  void enableButton() override { Panel::enableButton(); }
  void sendSuccess() override;

 private:
  struct Row {
    engine::Group* content = nullptr;  // the tool's picture, name and count
    engine::Button* help = nullptr;
    std::string require;  // the count sent with the hand-in; empty without a tool
    ToolAsk ask;
  };

  void onMission(const MissionData& data);
  void fillRow(std::size_t n, const MissionTool& tool, bool success);
  void onHandIn(const HandIn& handIn);

  std::array<Row, kRows> rows_;
  engine::Image* stamp_ = nullptr;
  engine::Button* check_ = nullptr;
  std::string missionid_;
  std::size_t chosen_ = 0;
  // Tools friends were asked for while this panel lives: their help buttons stay hidden.
  std::set<std::string> asked_;
};

}  // namespace lumora::mission
