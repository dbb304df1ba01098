/*
 * Holds the picture naming and the placing of scenery and logo, working from the shared margins
 * and the screen centre in the game's data.
 */
#include "screens/run/run_layout.hpp"

namespace lumora::run_layout {

std::string provincePicture(int provinceid) {
  // Province 7 gives "07" and province 12 stays "12".
  const std::string digits = std::to_string(provinceid);
  return "assets/bg/" + (digits.size() < 2 ? "0" + digits : digits) + ".png";
}

void addScenery(Game& game, engine::Group& parent, int provinceid) {
  const AppData& a = game.appData;
  for (const std::string& file : {std::string("assets/sky.jpg"), provincePicture(provinceid)}) {
    engine::Image& picture = game.display.image(parent, file);
    picture.setScale(AppData::resolutionScale);
    // The anchor is the middle of the bottom edge, so pictures of different heights still share
    // one ground line at yCo.
    picture.setAnchor(0.5f, 1);
    picture.setPosition(a.xCo, a.yCo);
  }
}

engine::Image& addLogo(Game& game, engine::Group& parent) {
  engine::Image& logo = game.display.image(parent, "assets/logo-mini.png");
  logo.setScale(AppData::resolutionScale);
  logo.setAnchor(0, 0);
  logo.setPosition(game.appData.sWidth * kLeftMargin, kBelowHeader);
  return logo;
}

}  // namespace lumora::run_layout
