/*
 * Shows one runner at a time and sends the chosen one to the server. The number in state_ drives
 * the screen: an arrow changes it by one, then swapCharacter redraws the picture and markArrows
 * the arrows to match. Choosing sends that same number, and only a stored reply leads on to
 * selectrun.
 */
#include "screens/onboarding/select_character.hpp"

#include "screens/onboarding/onboarding_replies.hpp"

namespace lumora::select_character {

namespace {
constexpr float kPictureBelowCentre = 20;
constexpr float kArrowFromCentre = 128;
constexpr float kButtonBelowCentre = 215;
// An arrow with no runner beyond it is drawn faint; a tap on it still does nothing.
constexpr float kDeadArrowAlpha = 0.35f;

// Runner 3 is drawn from "assets/cha3.png", so each number from kFirst to kLast needs a picture of
// that name.
std::string pictureOf(int chaid) {
  return "assets/cha" + std::to_string(chaid) + ".png";
}
}  // namespace

void SelectCharacter::build(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  d.imageRect(view, "assets/choose-character-bg.jpg", 360, 570).setPosition(a.xCo, a.yCo);
  // The runner on show is drawn between the background and the buttons.
  stand_ = engine::WeakRef<engine::Group>(&d.group(view));
  // This needs stand_ set, and it draws the runner last shown. The arrows do not exist yet, so the
  // markArrows call inside it passes them over; build calls markArrows again once both are made.
  swapCharacter();

  struct Arrow {
    const char* id;
    const char* picture;
    float x;
    void (SelectCharacter::*action)();
  };
  for (const Arrow& arrow : {Arrow{"backButton", "assets/left-button.png", a.xCo - kArrowFromCentre,
                                   &SelectCharacter::backClick},
                             Arrow{"nextButton", "assets/right-button.png",
                                   a.xCo + kArrowFromCentre, &SelectCharacter::nextClick}}) {
    engine::Button& b = d.button(view, arrow.id, {arrow.picture, ""});
    b.setScale(AppData::resolutionScale);
    b.setPosition(arrow.x, a.yCo + kPictureBelowCentre);
    // The action is copied into the handler, because the Arrow it comes from is gone after the
    // loop.
    b.onRelease = [this, action = arrow.action] { (this->*action)(); };
    (arrow.action == &SelectCharacter::backClick ? back_ : next_) =
        engine::WeakRef<engine::Button>(&b);
  }
  markArrows();
  engine::Button& choose = d.button(view, "chooseButton", {"assets/choose-button.png", ""});
  choose.setScale(AppData::resolutionScale);
  choose.setPosition(a.xCo, a.yCo + kButtonBelowCentre);
  choose.onRelease = [this] { selectCharacter(); };
}

void SelectCharacter::nextClick() {
  // The paging stops at the last runner and does not wrap round to the first.
  if (state_->onShow >= kLast) return;
  ++state_->onShow;
  swapCharacter();
}

void SelectCharacter::backClick() {
  if (state_->onShow <= kFirst) return;
  --state_->onShow;
  swapCharacter();
}

void SelectCharacter::swapCharacter() {
  engine::Group* stand = stand_.get();
  if (!stand) return;
  const AppData& a = game_.appData;
  // The old picture goes first, so the stand holds a single runner.
  stand->removeAll();
  engine::Image& picture = game_.display.image(*stand, pictureOf(state_->onShow));
  picture.id = "character";
  picture.setScale(AppData::resolutionScale);
  picture.setPosition(a.xCo, a.yCo + kPictureBelowCentre);
  markArrows();
}

void SelectCharacter::markArrows() {
  // At runner 1 only the back arrow is faint, at 11 only the next arrow, and at 5 neither.
  if (engine::Button* b = back_.get()) b->alpha = state_->onShow > kFirst ? 1 : kDeadArrowAlpha;
  if (engine::Button* b = next_.get()) b->alpha = state_->onShow < kLast ? 1 : kDeadArrowAlpha;
}

void SelectCharacter::selectCharacter() {
  Me& me = game_.appData.me;
  me.chaid = state_->onShow;
  game_.getBehindLoad("create-character.php", Query::player().add("chaid", me.chaid), visit(),
                      [this](const nlohmann::json& reply) {
                        // A refusal leaves the player on this screen, without the character flag
                        // set, free to choose again.
                        if (!onboarding::decodeStored(reply)) return;
                        game_.appData.me.character = "true";
                        game_.engine.composer().gotoScreen("selectrun");
                      });
}

}  // namespace lumora::select_character
