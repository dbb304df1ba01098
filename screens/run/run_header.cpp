#include "screens/run/run_header.hpp"

#include <algorithm>
#include <cmath>

#include "app/helpers.hpp"

namespace lumora::run_header {

namespace {

constexpr float kScale = AppData::resolutionScale;
constexpr engine::Color kTextColour{255, 255, 255, 255};
constexpr float kSpeedBarY = 14;
constexpr float kNumberBottom = 30;
constexpr float kUnitRaise = 5;
constexpr float kProvinceY = 50;
// The labels stand centred in the band above the bars rather than on them: the Thai font's line
// box is nearly twice its size, and standing on the bar would push the words off the screen.
// The water bar's picture leaves a clear strip above its gauge, so the letters come down to
// it and keep clear of the top of the screen.
constexpr float kLabelY = -6;
// Half the width of the flags and runner drawn in the middle of the header's province band, and
// the gap kept between them and the names.
constexpr float kGraphicHalfWidth = 38;
constexpr float kNameGap = 4;

}  // namespace

std::string waterBarFile(double water) {
  const int level = water > 0 ? static_cast<int>(std::min(4.0, std::ceil(water / 25))) : 0;
  return "assets/waterbar-" + std::to_string(level) + ".png";
}

std::string speedBarFile(double speed) {
  const int step = speed > 10 ? static_cast<int>(std::min(4.0, std::ceil(speed / 10))) : 1;
  return "assets/speedbar-" + std::to_string(step * 10) + ".png";
}

RunHeader::RunHeader(Game& game, const Stretch& stretch) : game_(game) {
  engine::Display& d = game.display;
  const AppData& app = game.appData;
  const float left = -app.sWidth / 2;
  const float right = app.sWidth / 2;
  auto style = [&](float size, engine::TextAlign align = engine::TextAlign::Left) {
    return engine::Text::Style{game.font(size), kTextColour, align};
  };

  d.image(*this, "assets/header-playgame.jpg").setScale(kScale);

  // The bars are swapped when the values change; their slots keep them at their depth.
  speedSlot_ = &d.group(*this);
  waterSlot_ = &d.group(*this);

  engine::Text& energy = d.text(*this, "Energy", style(20));
  energy.setAnchor(0, 0.5f);
  energy.setPosition(left + 20, kLabelY);

  speedLabel_ = &d.text(*this, "Speed", style(20));
  speedLabel_->setAnchor(0.5f, 0.5f);

  speedNumber_ = &d.text(*this, "", style(30));
  speedNumber_->setAnchor(1, 1);
  speedUnit_ = &d.text(*this, "กม./ชม.", style(15));
  speedUnit_->setAnchor(1, 1);

  // Each name keeps to its side of the graphic: a long one shrinks, then ends in an ellipsis.
  const float nameRoom = app.sWidth / 2 - app.sWidth * 0.02f - kGraphicHalfWidth - kNameGap;
  engine::Text& start = d.text(*this, stretch.start, style(20));
  start.id = "provinceStart";
  start.setAnchor(0, 0.5f);
  start.setPosition(left + app.sWidth * 0.02f, kProvinceY);
  start.fitWidth(nameRoom);
  if (stretch.end) {
    engine::Text& end = d.text(*this, *stretch.end, style(20, engine::TextAlign::Right));
    end.id = "provinceEnd";
    end.setAnchor(1, 0.5f);
    end.setPosition(right - app.sWidth * 0.02f, kProvinceY);
    end.fitWidth(nameRoom);
  }

  updateWater();
  updateSpeed();
}

void RunHeader::placeSpeed() {
  const float gap = game_.appData.sWidth * 0.01f;
  speedUnit_->setPosition(game_.appData.sWidth / 2 - gap, kNumberBottom - kUnitRaise);
  speedNumber_->setPosition(speedUnit_->boundsInParent().x - gap, kNumberBottom);

  speedBar_->setScale(kScale);
  speedBar_->setAnchor(1, 0.5f);
  speedBar_->setPosition(speedNumber_->boundsInParent().x - gap, kSpeedBarY);

  // The label stands over the bar's left part, one and a half of its widths from the bar's end.
  speedLabel_->setPosition(speedBar_->x - speedLabel_->width() * 1.5f, kLabelY);
}

void RunHeader::updateSpeed() {
  speedNumber_->setText(number_text(game_.appData.me.speed));
  speedSlot_->removeAll();
  speedBar_ = &game_.display.image(*speedSlot_, speedBarFile(game_.appData.me.speed));
  placeSpeed();
}

void RunHeader::updateWater() {
  waterSlot_->removeAll();
  waterBar_ = &game_.display.image(*waterSlot_, waterBarFile(game_.appData.me.water));
  waterBar_->setScale(kScale);
  waterBar_->setAnchor(0, 0);
  waterBar_->setPosition(-game_.appData.sWidth / 2 + 10, 0);
}

RunHeader& create(Game& game, engine::Group& parent) {
  const Me& me = game.appData.me;
  RunHeader& header = parent.add<RunHeader>(game, Stretch{me.provincestart, me.provinceend});
  game.run.head_game = engine::WeakRef<HeadGameOps>(header.lifetime(), &header);
  return header;
}

}  // namespace lumora::run_header
