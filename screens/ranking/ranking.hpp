#pragma once

#include <array>
#include <memory>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/rectangle.hpp"
#include "engine/screen.hpp"
#include "screens/ranking/ranking_replies.hpp"

namespace lumora::ranking {

// The ranking type the player chose last; it outlives the screen.
struct State {
  int type = 1;
};

// The ranking screen: the player's own place and the top ten of one of three rankings, with
// their Facebook pictures and names.
class RankingScreen : public GameScreen {
 public:
  RankingScreen(Game& game, std::shared_ptr<State> state)
      : GameScreen(game), state_(std::move(state)) {}

  void build(engine::Group& view) override;

  void loadRanking();

 private:
  void onRanking(const Ranking& reply);
  // Shows which ranking is on view.
  void markTab(int type);
  void goBack();

  // The screen's content, which outlives a visit: its replies are for it, not for one visit.
  engine::Owner built_;
  std::shared_ptr<State> state_;
  engine::Text* place_ = nullptr;
  std::array<engine::Button*, 3> tabs_{};
  engine::Rectangle* mark_ = nullptr;
  // Holds one load's rows; a new load replaces it, and with it the downloads it owned, so a
  // late picture of an earlier load never reaches the new rows.
  engine::Group* rows_ = nullptr;
};

}  // namespace lumora::ranking
