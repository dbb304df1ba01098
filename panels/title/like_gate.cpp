/*
 * Holds the player at the sponsor's page until a like is found. The like button only opens the
 * page; the ok button signs in, asks the Graph API about that page and passes the reply to decide.
 * A confirmed like hands over to the home screen's member check.
 */
#include "panels/title/like_gate.hpp"

#include "app/facebook_calls.hpp"
#include "app/game.hpp"
#include "screens/title/title_replies.hpp"

namespace lumora::like_gate {

namespace {
// Offsets from the centre of the panel, in content units: the two buttons under the card's
// text, the close cross on its top right corner.
constexpr float kLikeY = 115, kOkY = 175;
constexpr float kCloseX = 135, kCloseY = -225;
}  // namespace

LikeGate::LikeGate(Game& game) : Panel(game, "popupLike", "assets/like-bg.png") {
  const AppData& a = game.appData;
  addButton("likeButton", {"assets/like-button.png", ""}, a.xCo, a.yCo + kLikeY,
            [this] { onLike(); });
  addButton("closeButton", {"assets/closex-button.png", ""}, a.xCo + kCloseX, a.yCo + kCloseY,
            [this] { onClose(); });
  addButton("okButton", {"assets/ok-button.png", ""}, a.xCo, a.yCo + kOkY,
            [this] { checkButton(); });
}

std::string LikeGate::likesPath() const {
  return "me/likes/" + game_.appData.settings.sponsorPageId;
}

void LikeGate::onLike() {
  game_.engine.browser().open(game_.appData.settings.sponsorPageUrl);
}

void LikeGate::onClose() {
  if (HomeOps* home = game_.title.home.get()) home->enableButton();
  visible = false;
}

// The overlay spans both calls, so every way out has to deal with it: a failed login or graph call
// hides it here, and a reply leaves it to decide.
void LikeGate::checkButton() {
  game_.showLoad();
  fb::login(
      game_, lifetime(),
      [this] {
        fb::graph(
            game_, likesPath(), lifetime(), [this](const nlohmann::json& reply) { decide(reply); },
            [this] {
              game_.hideLoad();
              game_.alert("Post failed");
            });
      },
      [this] { game_.hideLoad(); });
}

void LikeGate::decide(const nlohmann::json& likeReply) {
  // Any count but 1 keeps the panel open for another try.
  if (home::likeCount(likeReply) != 1) {
    game_.hideLoad();
    game_.alert("กด Like ก่อนนะ");
    return;
  }
  visible = false;
  if (HomeOps* home = game_.title.home.get()) {
    // The overlay stays up while checkMember takes over; without a home screen nothing follows, so
    // the other branch hides it.
    home->enableButton();
    home->checkMember();
  } else {
    game_.hideLoad();
  }
}

}  // namespace lumora::like_gate
