/*
 * Draws the map in two stages. Opening the screen places the zone's picture and the back button at
 * once and asks the server for the provinces already run; the reply then adds the flags and the
 * player's figure in a layer of their own. Everything is positioned relative to xCo and yCo, and
 * leaving empties the view, so the next opening starts from nothing.
 */
#include "screens/run/map.hpp"

#include <string>

#include "app/game_server.hpp"
#include "screens/run/map_replies.hpp"
#include "screens/run/province_positions.hpp"

namespace lumora::map {

namespace {

constexpr float kMapWidth = 360;
constexpr float kMapHeight = 570;
constexpr float kBackScale = AppData::resolutionScale - 0.065f;
constexpr float kBackBelowMiddle = 215;
// A flag and the runner stand on their province's marker, feet on its centre, so that the
// province's number below the marker stays in sight.
constexpr float kFeetBelowMarker = 2;

}  // namespace

void Map::show() {
  const AppData& a = game_.appData;
  engine::Group& view = this->view();
  engine::Image& background = game_.display.imageRect(
      view, "assets/maps-bg" + std::to_string(a.me.zoneid) + ".jpg", kMapWidth, kMapHeight);
  background.setPosition(a.xCo, a.yCo);

  engine::Button& back = game_.display.button(view, "gobackButton", {"assets/back-button.png", {}});
  back.setScale(kBackScale);
  back.setPosition(a.xCo, a.yCo + kBackBelowMiddle);
  back.onRelease = [this] { goBack(); };

  loadProvince();
}

void Map::leave() {
  // This opening's map goes; the next one asks for the list again.
  view().removeAll();
}

void Map::loadProvince() {
  game_.getBehindLoad("load-province.php", Query::player().add("zoneid", game_.appData.me.zoneid),
                      visit(), [this](const nlohmann::json& reply) {
                        // A reply that can't be decoded leaves the bare map, without even the
                        // figure; an empty list still draws the figure.
                        if (const auto ran = decodeProvinces(reply)) setupFlag(*ran);
                      });
}

void Map::setupFlag(const std::vector<int>& ran) {
  const AppData& a = game_.appData;
  const int zoneid = a.me.zoneid;
  const auto scale = flagScale(zoneid);
  // A zone without a flag scale gets neither flags nor figure.
  if (!scale) return;
  engine::Group& layer = game_.display.group(view());
  layer.id = "mapFlags";
  auto place = [&](const std::string& picture, int provinceid, float pictureScale) {
    const auto at = provincePosition(zoneid, provinceid);
    // A province with no known position in this zone is skipped, and the rest are still drawn.
    if (!at) return;
    engine::Image& image = game_.display.image(layer, picture);
    image.setScale(pictureScale);
    // The anchor is the middle of the bottom edge, so the scale doesn't move the feet: with yCo
    // 240 and at->y 100 they stand at 342.
    image.setAnchor(0.5f, 1);
    image.setPosition(a.xCo + at->x, a.yCo + at->y + kFeetBelowMarker);
  };
  for (int provinceid : ran)
    place("assets/flag.png", provinceid, *scale);
  place("assets/minicha" + std::to_string(a.me.chaid) + ".png", a.me.provinceid,
        AppData::resolutionScale);
  // The overlay stays the topmost layer.
  if (Panel* overlay = game_.popupLoad.get()) overlay->toFront();
}

void Map::goBack() {
  game_.appData.stopsound(3);
  game_.appData.playsound(2);
  game_.engine.composer().gotoScreen("playGame");
}

}  // namespace lumora::map
