#pragma once

#include <optional>
#include <string>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/text.hpp"
#include "screens/run/right_column.hpp"
#include "screens/run/run_animation.hpp"
#include "screens/run/run_requests.hpp"

namespace lumora::run_screen {

// The run screen's own buttons: the actions of the right column and the quizzes of the left.
struct RunButtons {
  engine::Button* drink = nullptr;
  engine::Button* message = nullptr;
  engine::Button* checkin = nullptr;
  engine::Button* blink = nullptr;
  engine::Button* knowledge = nullptr;
  engine::Button* slogan = nullptr;
  engine::Button* job = nullptr;

  void setEnabled(bool on) const;
};

// Everything one visit of the run screen shows, from the sky up to the panels, built from the
// player's run data. It goes as a whole when the screen is left, and with it every reply,
// animation and tween it started.
class RunScene : public engine::Group, public PlayGameOps {
 public:
  explicit RunScene(Game& game);

  // Builds the layers, starts the background requests and opens the daily prize when one waits.
  void build();

  void updateAnimate() override;
  void updateCoin() override;
  void disableButton() override;
  void enableButton() override;

  // The handler of this screen's buttons and of the menu bar, by button id.
  void onButton(const std::string& id);
  void removeObjectPlayGame();

  const RunButtons& buttons() const { return buttons_; }
  RunAnimation& animation() { return *animation_; }

 private:
  void buildRightColumn();
  void buildLeftColumn(float top);
  void buildPanels();
  engine::Button& addButton(engine::Group& parent, const std::string& id,
                            engine::Button::Pictures pictures, float scale);
  // Shows the panel, loads its content and freezes what lies beneath.
  void openPanel(Panel& panel);
  void openDailyPrize();
  void goMap();

  // The buttons that act without a panel, by id; the panels' openers are in their table.
  struct Action {
    const char* id;
    void (*act)(RunScene&);
  };
  static const Action kActions[];

  Game& game_;
  std::optional<RightColumn> column_;
  RunButtons buttons_;
  std::optional<RunAnimation> animation_;
  RunRequests requests_;
};

}  // namespace lumora::run_screen
