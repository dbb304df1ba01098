#pragma once

#include <functional>
#include <string>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"

namespace lumora::panel {

// What every panel's shell shows: its background and its close button.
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

// A popup panel of the run screen: a hidden full-screen group with its background drawn
// 360 x 570 at the centre and a close button near the bottom. It does not block touches; the
// opener disables what lies beneath.
class Panel : public engine::Group, public PanelOps {
 public:
  Panel(Game& game, const Look& look);

  // Runs after the panel has hidden itself; by default it releases what lies beneath.
  std::function<void()> onClose;
  void close();

  engine::Button& closeButton() const { return *close_; }

 protected:
  Game& game_;

 private:
  engine::Button* close_ = nullptr;
};

// A quiz panel keeps the record it was handed until its own content is built from it.
class QuizPanel : public Panel {
 public:
  using Panel::Panel;
  void setQuiz(QuizRecord record) override { record_ = std::move(record); }
  const QuizRecord& record() const { return record_; }

 private:
  QuizRecord record_;
};

// Makes the panel reachable through its two global names while it exists.
void expose(Panel& panel, engine::WeakRef<engine::Group>& popup, engine::WeakRef<PanelOps>& ops);

}  // namespace lumora::panel
