/*
 * Lays out a button for each route zone and sends the one picked. The zone and its first province
 * go into me, and the request is built from there. Only a stored reply sets the flags, changes the
 * sound and opens the run screen.
 */
#include "screens/onboarding/select_zone.hpp"

#include "screens/onboarding/onboarding_replies.hpp"

namespace lumora::select_zone {

namespace {
// The column's middle button sits a little below the centre, under the background's heading.
constexpr float kColumnBelowCentre = 20;
constexpr float kButtonGap = 65;
}  // namespace

void SelectZone::build(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  d.imageRect(view, "assets/selectrun-bg.jpg", 360, 570).setPosition(a.xCo, a.yCo);
  // With five zones the middle is 2, so the buttons stand at -110, -45, 20, 85 and 150 from the
  // centre.
  const float middle = (std::size(kZones) - 1) / 2.0f;
  float row = 0;
  for (const Zone& zone : kZones) {
    engine::Button& b = d.button(view, zone.button, {zone.picture, ""});
    b.setScale(AppData::resolutionScale);
    b.setPosition(a.xCo, a.yCo + kColumnBelowCentre + (row++ - middle) * kButtonGap);
    // Holding the zone by reference works because kZones lasts as long as the program.
    b.onRelease = [this, &zone] { selectZone(zone); };
  }
}

void SelectZone::selectZone(const Zone& zone) {
  Me& me = game_.appData.me;
  me.zoneid = zone.zoneid;
  me.provinceid = zone.startProvince;
  game_.getBehindLoad("send-zone.php",
                      Query::player().add("zoneid", me.zoneid).add("provinceid", me.provinceid),
                      visit(), [this](const nlohmann::json& reply) { onZone(reply); });
}

void SelectZone::onZone(const nlohmann::json& reply) {
  // After a refusal the player stays here and can pick again.
  if (!onboarding::decodeStored(reply)) return;
  AppData& a = game_.appData;
  a.me.zone = "true";
  // The run screen opens the daily prize on arrival.
  a.me.daily = "true";
  a.stopsound(1);
  a.playsound(2);
  game_.engine.composer().gotoScreen("playGame");
}

}  // namespace lumora::select_zone
