/*
 * Checks the player's like through a fresh Facebook login before the title screen goes on. The OK
 * button starts a chain of callbacks: checkButton() logs in, the Login event sends the like
 * request, and the reply to that goes to decide(). The loading display comes up at the start of
 * the chain, and each failing branch takes it down again.
 */
#include "screens/title/like.hpp"

#include "screens/title/title_replies.hpp"

namespace lumora::like {

namespace {
// Offsets from the centre of the panel, in content units: the two buttons under the card's
// text, the close cross on its top right corner.
constexpr float kLikeY = 115, kOkY = 175;
// The background is 360 by 570, so its right edge lies at 180 and its top at -285: the cross sits
// 45 in from the right and 60 down from the top.
constexpr float kCloseX = 135, kCloseY = -225;
}  // namespace

Like& create(Game& game, engine::Group& parent) {
  Like& gate = parent.add<Like>(game);
  gate.build();
  game.popupLike = engine::WeakRef<engine::Group>(&gate);
  return gate;
}

void Like::build() {
  const AppData& a = game_.appData;
  id = "popupLike";
  visible = false;
  game_.display.imageRect(*this, "assets/like-bg.png", 360, 570).setPosition(a.xCo, a.yCo);
  addButton("likeButton", "assets/like-button.png", a.xCo, a.yCo + kLikeY).onRelease = [this] {
    onLike();
  };
  addButton("closeButton", "assets/closex-button.png", a.xCo + kCloseX, a.yCo + kCloseY).onRelease =
      [this] { onClose(); };
  addButton("okButton", "assets/ok-button.png", a.xCo, a.yCo + kOkY).onRelease = [this] {
    checkButton();
  };
}

engine::Button& Like::addButton(const char* buttonId, const char* picture, float x, float y) {
  engine::Button& b = game_.display.button(*this, buttonId, {picture, ""});
  b.setScale(AppData::resolutionScale);
  b.setPosition(x, y);
  return b;
}

std::string Like::likesPath() const {
  return "me/likes/" + game_.appData.settings.sponsorPageId;
}

void Like::onLike() {
  game_.engine.browser().open(game_.appData.settings.sponsorPageUrl);
}

void Like::onClose() {
  if (HomeOps* home = game_.home.get()) home->enableButton();
  visible = false;
}

void Like::checkButton() {
  game_.showLoad();
  const Settings& s = game_.appData.settings;
  game_.facebook->login(s.appId, s.permission, lifetime(),
                        [this](const FacebookEvent& event) { onFacebook(event); });
}

void Like::onFacebook(const FacebookEvent& event) {
  switch (event.type) {
    case FacebookEvent::Type::Login:
      if (event.isError) {
        game_.hideLoad();
      } else {
        game_.facebook->request(likesPath());
      }
      break;
    case FacebookEvent::Type::Request:
      // Only the reply to the path requested after the login counts; one for another path changes
      // nothing here.
      if (event.path != likesPath()) break;
      if (event.isError) {
        game_.hideLoad();
        game_.alert("Post failed");
      } else {
        decide(event.response);
      }
      break;
    case FacebookEvent::Type::Dialog:
      break;
  }
}

void Like::decide(const std::string& likeReply) {
  if (home::likeCount(likeReply) != 1) {
    game_.hideLoad();
    game_.alert("กด Like ก่อนนะ");
    return;
  }
  visible = false;
  // With Home present the loading display is left up for checkMember(); without it nothing
  // follows, so it comes down here.
  if (HomeOps* home = game_.home.get()) {
    home->enableButton();
    home->checkMember();
  } else {
    game_.hideLoad();
  }
}

}  // namespace lumora::like
