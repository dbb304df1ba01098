#include "screens/run/run_screen.hpp"

#include "app/game_server.hpp"
#include "app/state_changes.hpp"
#include "screens/run/run_data.hpp"
#include "screens/run/run_pictures.hpp"
#include "screens/run/run_scene.hpp"

namespace lumora::run_screen {

void RunScreen::show() {
  // Those the title screen named and that are not decoded yet stay wanted for this visit.
  game_.engine.picturesAhead().want(runPictures(), visit());
  // The scene stays empty until the run data comes; the overlay lies above it and its panels.
  scene_ = engine::WeakRef<RunScene>(&view().add<RunScene>(game_));
  loadMyData();
}

void RunScreen::leave() {
  // Everything in the view belongs to this visit; removing it stops its animations, tweens and
  // downloads, and drops the replies still on their way.
  view().removeAll();
}

void RunScreen::loadMyData() {
  game_.getBehindLoad(
      "load-my-data.php", Query::player(), visit(),
      [this](const nlohmann::json& reply) { onMyData(reply); }, [this] { offerWayOn(); });
}

void RunScreen::onMyData(const nlohmann::json& reply) {
  RunScene* scene = scene_.get();
  if (!scene) return;
  const auto data = run_data::decodeMyData(reply);
  if (!data) {
    offerWayOn();
    return;
  }
  run_data::store(game_.appData.me, *data);
  // Tools a friend sent and a day gone by since the member check show on this visit.
  change::follow(game_, decodeMeNow(reply));
  // The worker decodes these while this thread builds the scene and draws what is ready.
  game_.engine.picturesAhead().want(runPictures(game_.appData.me), visit());
  scene->build();
}

void RunScreen::offerWayOn() {
  game_.engine.alerts().show("Lumora 3", "โหลดข้อมูลไม่สำเร็จ", {"ลองอีกครั้ง", "กลับหน้าแรก"}, visit(),
                             [this](int button) {
                               if (button == 0) {
                                 loadMyData();
                               } else {
                                 goHome();
                               }
                             });
}

void RunScreen::goHome() {
  game_.appData.stopsound(2);
  game_.appData.playsound(1);
  game_.engine.composer().gotoScreen("home");
}

}  // namespace lumora::run_screen
