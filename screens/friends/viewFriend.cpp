#include "screens/friends/viewFriend.hpp"

namespace lumora {

void ViewFriend::create(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  d.rect(view, a.sWidth, a.sHeight, {40, 60, 90, 255}).setPosition(a.xCo, a.yCo);
  engine::Text& id =
      d.text(view, "", {game_.font(24), {255, 255, 255, 255}, engine::TextAlign::Center});
  id.setPosition(a.xCo, a.yCo);
  friendId_ = engine::WeakRef<engine::Text>(id);

  engine::Button& back = d.button(view, "btn_home", {"assets/footer-playgame-arrow-left.png", ""});
  back.cancelAction = engine::CancelAction::Release;
  back.setPosition(a.xCo, 60);
  back.onRelease = [this] { game_.engine.composer().gotoScreen("playGame"); };
}

void ViewFriend::enter() {
  // Every visit comes through the relay, so the friend may have changed since the last one.
  if (engine::Text* id = friendId_.get()) id->setText(game_.appData.friend_.fbid);
}

}  // namespace lumora
