#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"
#include "screens/donation/donate_replies.hpp"

namespace lumora::donation_count {
class DonationCount;
}

namespace lumora::donation {

// The page shown last; it outlives the screen.
struct State {
  int page = 1;
};

inline constexpr std::size_t kSlots = 3;

// The donation screen: the campaign's total of donated tools and the player's tools, three a
// page, each with an add button that opens the donate-more panel.
class Donate : public GameScreen {
 public:
  Donate(Game& game, std::shared_ptr<State> state) : GameScreen(game), state_(std::move(state)) {}

  void build(engine::Group& view) override;
  void show() override;

  void loadDonate();
  // After a donation: the overlay over the screen, then the page again.
  void reload();
  void nextClick();
  void backClick();
  void donateMore(std::size_t slot);
  void disableButton();
  void enableButton();

 private:
  void buildButtons(engine::Group& view);
  void onPage(const DonatePage& page);
  void pictureArrived();
  void pageDone();
  void goBack();
  donation_count::DonationCount* donationCount() const;

  // The screen's content, which outlives a visit: its replies are for it, not for one visit.
  engine::Owner built_;
  std::shared_ptr<State> state_;
  long pageall_ = 1;
  std::size_t records_ = 0;
  std::size_t arrived_ = 0;
  // A page is being read, from the request to its last picture.
  bool loading_ = false;
  std::array<std::optional<DonateTool>, kSlots> slot_;

  engine::Text* total_ = nullptr;
  // One page's pictures and texts; a new page replaces it with the downloads it owned.
  engine::Group* slots_ = nullptr;
  engine::Button *next_ = nullptr, *back_ = nullptr;
  std::vector<engine::Button*> buttons_;  // close, detail and the three add buttons
};

}  // namespace lumora::donation
