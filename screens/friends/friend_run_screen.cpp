#include "screens/friends/friend_run_screen.hpp"

#include "app/game_server.hpp"
#include "screens/friends/friend_data.hpp"
#include "screens/friends/friend_scene.hpp"

namespace lumora::friend_run {

namespace {
const char* const kTitle = "ข้อความแจ้งเตือน";
}  // namespace

void FriendRunScreen::show() {
  // The view stays empty until the friend's run comes; the overlay lies above it.
  scene_ = engine::WeakRef<FriendScene>(&view().add<FriendScene>(game_));
  loadFriendData();
}

void FriendRunScreen::leave() {
  // Everything in the view belongs to this visit; removing it stops its animations and drops
  // the replies and pictures still on their way.
  view().removeAll();
}

void FriendRunScreen::loadFriendData() {
  // The token names the player; the query names only the friend.
  const Query query = Query::force().add("friendid", game_.appData.friend_.fbid);
  game_.getBehindLoad(
      "load-friend-data.php", query, visit(),
      [this](const nlohmann::json& reply) { onFriendData(reply); }, [this] { offerWayBack(); });
}

void FriendRunScreen::onFriendData(const nlohmann::json& reply) {
  FriendScene* scene = scene_.get();
  if (!scene) return;
  const auto data = decodeFriendData(reply);
  if (!data) return offerWayBack();
  if (!data->running) {
    game_.engine.alerts().show(kTitle, "เพื่อนคนนี้ยังไม่ได้เริ่มวิ่ง", {"OK"}, visit(),
                               [this](int) { backToRun(); });
    return;
  }
  store(game_.appData.friend_, *data);
  scene->build();
}

void FriendRunScreen::offerWayBack() {
  game_.engine.alerts().show(kTitle, "โหลดข้อมูลไม่สำเร็จ", {"ลองอีกครั้ง", "กลับไปหน้าวิ่ง"}, visit(),
                             [this](int button) {
                               if (button == 0) {
                                 loadFriendData();
                               } else {
                                 backToRun();
                               }
                             });
}

void FriendRunScreen::backToRun() {
  game_.engine.composer().gotoScreen("playGame");
}

}  // namespace lumora::friend_run
