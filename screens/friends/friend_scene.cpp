/*
 * Draws a friend's run and handles the two things the player can do there: send water and go home.
 * FriendRunScreen adds the scene empty, fills the friend record from the reply and only then calls
 * build(), which takes the province, road, runner and water flag from that record. The parts that
 * going home removes are held by weak references, so one that is already gone reads as null.
 */
#include "screens/friends/friend_scene.hpp"

#include "app/game_server.hpp"
#include "app/json_value.hpp"
#include "app/state_changes.hpp"
#include "engine/rectangle.hpp"
#include "panels/run/notification_replies.hpp"
#include "screens/friends/friend_view_header.hpp"
#include "screens/friends/friend_view_menu.hpp"
#include "screens/friends/friend_view_road.hpp"
#include "screens/friends/friend_view_runner.hpp"
#include "screens/friends/friend_view_strip.hpp"
#include "screens/run/run_animation.hpp"
#include "screens/run/run_layout.hpp"

namespace lumora::friend_run {

namespace {

using namespace run_layout;

constexpr int kRoadFrames = 16;
constexpr float kRunnerBelowMiddle = 25;
constexpr float kRunnerScale = 1.2f;
const char* const kTitle = "ข้อความแจ้งเตือน";
// The send-water drop is drawn as large as the run screen's drink button in its place, with
// its caption under it.
constexpr float kWaterButtonSize = 56;
constexpr float kCaptionSize = 16;
constexpr engine::Color kCaptionColour{255, 255, 255, 255};
constexpr engine::Color kCaptionPlate{0, 90, 160, 200};

// The button shows unless the strip said water may not be sent: false or "false". An empty or
// missing flag still offers it; the server has the last word.
bool offersWater(const nlohmann::json& send) {
  return !(send.is_boolean() && !send.get<bool>()) && !(send.is_string() && send == "false");
}

}  // namespace

// Registers with the game before anything is drawn. The reference is weak and tied to this group's
// lifetime, so it does not keep a scene alive after its view is emptied.
FriendScene::FriendScene(Game& game) : game_(game) {
  game.friends.viewFriend = engine::WeakRef<ViewFriendOps>(lifetime(), this);
}

void FriendScene::build() {
  const AppData& a = game_.appData;
  const Friend& f = a.friend_;
  addScenery(game_, *this, f.provinceid);

  const std::string road = "assets/road/" + run_screen::roadFor(f.zoneid);
  engine::Group& roadGroup =
      friend_view_road::addImage(game_, *this, road + ".json", road + ".png", kRoadFrames);
  roadGroup.setPosition(a.xCo, a.yCo + kRoadBelowMiddle);
  roadGroup.setScale(kRoadScale);
  road_ = &roadGroup;

  friend_strip::FriendStrip& strip = friend_view_strip::create(game_, *this);
  strip.setPosition(0, a.sHeight - kStripAboveBottom);
  strip_ = &strip;
  friend_view_header::create(game_, *this).setPosition(a.xCo, kHeaderBelowTop);
  addLogo(game_, *this);

  RightColumn& column = column_.emplace(game_, *this);
  engine::Button& water = game_.display.button(
      *this, "btn_drink", {"assets/sendfriends.png", "assets/sendfriends2.png"});
  // A picture 112 wide is scaled by 56 / 112 = 0.5; one without a width takes the general scale
  // instead of dividing by zero.
  water.setScale(water.width() > 0 ? kWaterButtonSize / water.width() : AppData::resolutionScale);
  water.cancelAction = engine::CancelAction::Release;
  water.onRelease = [this] { sendWater(); };
  water.visible = offersWater(f.send);
  column.stack(water);
  // Measured after scaling and stacking, because the caption and its plate are placed from the
  // button's final bounds.
  const engine::Rect drop = water.boundsInParent();
  engine::Text& caption =
      game_.display.text(*this, "ส่งน้ำ", {game_.font(kCaptionSize), kCaptionColour});
  caption.setAnchor(0.5f, 0);
  caption.setPosition(drop.centre().x, drop.bottom());
  engine::Rectangle& plate =
      game_.display.rect(*this, caption.width() + 12, caption.height() * 0.6f, kCaptionPlate);
  // The caption is anchored at its top edge, so its vertical middle has to come from its bounds,
  // not from its position.
  plate.setPosition(drop.centre().x, caption.boundsInParent().centre().y);
  // The plate takes its size from the caption and so is created after it; without this it would
  // cover the text.
  caption.toFront();
  // Set once per build: sending water does not hide the button, and a second try that day is
  // answered by the alert in sendWater().
  caption.visible = plate.visible = water.visible;
  caption.id = "sendWaterCaption";

  menu_bar::MenuBar& menu = friend_view_menu::create(game_, *this, [this](const std::string& id) {
    if (id == "btn_home") removeObjectPlayGameFriend();
  });
  menu.setPosition(a.xCo, a.sHeight - kMenuAboveBottom);
  menu_ = &menu;

  // The descriptor and the picture share one base name: chaid "3" gives assets/char/char3.json and
  // char3.png.
  const std::string sheet = "assets/char/char" + f.chaid;
  engine::Group& runner =
      friend_view_runner::addImage(game_, *this, sheet + ".json", sheet + ".png", f.fbid);
  runner.setPosition(a.xCo, a.yCo + kRunnerBelowMiddle);
  runner.setScale(kRunnerScale);
  runner_ = &runner;
}

void FriendScene::updateCoin() {
  // There is no column until build() has run, yet the scene is registered from its constructor, so
  // an update may arrive while the friend's run is still loading.
  if (column_) column_->updateCoin();
}

void FriendScene::sendWater() {
  const Query query = notification::sendWaterQuery(game_.appData.me, game_.appData.friend_.fbid);
  // Bound to the scene's lifetime, since the handler uses this: a reply that comes after the view
  // is left is dropped.
  game_.getBehindLoad("send-water.php", query, lifetime(), [this](const nlohmann::json& reply) {
    const auto sent = notification::decodeSendWater(reply);
    if (!sent) return;
    if (sent->sent) {
      change::addCoins(game_, sent->coin);
      change::follow(game_, decodeMeNow(reply));
      game_.alert(kTitle, "ส่งน้ำแล้ว");
    } else {
      game_.alert(kTitle, "วันนี้คุณส่งน้ำให้เพื่อนคนนี้แล้ว");
    }
  });
}

void FriendScene::removeObjectPlayGameFriend() {
  friend_view_menu::remove(menu_.get());
  friend_view_strip::remove(strip_.get());
  friend_view_road::removeThis(road_.get());
  friend_view_runner::removeThis(runner_.get());
  // Leaving the screen makes FriendRunScreen empty its view, which takes the header, the column
  // and the rest of the scene.
  game_.engine.composer().gotoScreen("playGame");
}

}  // namespace lumora::friend_run
