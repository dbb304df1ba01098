#pragma once

#include <memory>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora::select_character {

// The first and last runner a player can pick.
inline constexpr int kFirst = 1;
inline constexpr int kLast = 11;

// What the screen's module keeps for as long as the game runs, so that a new building of the
// screen starts from the runner last shown.
struct State {
  int onShow = kFirst;
};

// "selectcharacter": pages through the eleven runners and stores the one on show as the
// player's character.
class SelectCharacter : public GameScreen {
 public:
  SelectCharacter(Game& game, std::shared_ptr<State> state)
      : GameScreen(game), state_(std::move(state)) {}

  void build(engine::Group& view) override;

  void nextClick();
  void backClick();
  // Sends the runner on show.
  void selectCharacter();

 private:
  void swapCharacter();
  // Draws an arrow with nothing beyond it faint.
  void markArrows();

  std::shared_ptr<State> state_;
  engine::WeakRef<engine::Group> stand_;
  engine::WeakRef<engine::Button> back_, next_;
};

}  // namespace lumora::select_character
