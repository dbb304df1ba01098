#pragma once

#include <string>

#include "app/game.hpp"
#include "app/panel.hpp"

namespace lumora::panel {

// What a run screen panel's shell shows: its background and its close button.
struct Look {
  std::string name;  // the panel's global name, also its id ("popupShop")
  std::string background;
  std::string closeId;
  std::string closePicture;
};

// While a run screen panel is open, the run screen's buttons, its menu bar and its friend strip
// stay frozen; these freeze and release all three.
void disableBeneath(Game& game);
void enableBeneath(Game& game);

// A popup panel of the run screen: the shell every one of them shares, with its close button
// near the bottom of the card. Closing releases what lies beneath unless onClose says otherwise.
class RunPanel : public Panel {
 public:
  RunPanel(Game& game, const Look& look);

  engine::Button& closeButton() const { return *close_; }

 private:
  engine::Button* close_ = nullptr;
};

// A quiz panel keeps the record it was handed until its own content is built from it.
class QuizPanel : public RunPanel, public QuizOps {
 public:
  using RunPanel::RunPanel;
  void setQuiz(QuizRecord record) override { record_ = std::move(record); }
  const QuizRecord& record() const { return record_; }

 private:
  QuizRecord record_;
};

}  // namespace lumora::panel
