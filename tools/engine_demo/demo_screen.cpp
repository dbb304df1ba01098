/*
 * Builds one screen that shows off the engine's display objects: pictures, text, a card, an
 * animated sprite, a masked face, an input field and a button. Everything is created on the given
 * view and placed around the content area's centre line, mostly at fixed heights. Only the button
 * does work later, through its callback.
 */
#include "demo_screen.hpp"

namespace engine_demo {

namespace {
const char* const kFont = "PTF55SF";
const engine::Color kInk{40, 30, 20, 255};
}  // namespace

void DemoScreen::create(engine::Group& view) {
  engine::Display& d = engine_.display();
  const engine::Size area = engine_.contentArea().size;
  const float cx = area.width / 2;

  engine::Image& background = d.imageRect(view, "assets/home-bg.jpg", 360, 570);
  background.setPosition(cx, area.height / 2);

  engine::Text& title =
      d.text(view, "ขอแสดงความยินดี", {{kFont, 30}, kInk, engine::TextAlign::Center});
  title.setPosition(cx, 50);
  engine::Text& here = d.text(view, "ที่นี่ Like Energy Speed", {{kFont, 22}, kInk});
  here.setPosition(cx, 92);

  // The height of 150 is provisional; the card is resized once the paragraph's height is known.
  engine::Rectangle& card = d.rect(view, 280, 150, {255, 255, 255, 200});
  card.stroke = {120, 90, 60, 255};
  card.strokeWidth = 1;
  engine::Text& paragraph = d.text(view,
                                   "ร่วมวิ่งการกุศลทั่วประเทศไทย ดื่มน้ำให้สดชื่น สะสมเหรียญทองและเครื่องมือ"
                                   "เพื่อมอบให้แก่โครงการในพระราชดำริ ขอบคุณทุกคนที่ร่วมวิ่งไปด้วยกัน",
                                   {{kFont, 16}, kInk, engine::TextAlign::Left, 260});
  paragraph.setAnchor(0, 0);
  // With a top left anchor, 130 is half the wrap width of 260, which centres the text block.
  paragraph.setPosition(cx - 130, 124);
  card.setAnchor(0.5f, 0);
  // The text starts 10 below the card's top, so adding 20 leaves 10 beneath it too.
  card.setSize(280, paragraph.height() + 20);
  card.setPosition(cx, 114);

  auto sheet = d.sheet("assets/char/char1.json", "assets/char/char1.png");
  // Without a sheet only the runner is left out.
  if (sheet) {
    engine::Sprite& runner = d.sprite(view, sheet, {{"10", 1, 12, 600, 0}});
    runner.setScale(0.8f);
    runner.setPosition(cx - 70, 345);
    runner.play();
  }
  engine::Image& face = d.imageRect(view, "assets/cha1.png", 100, 100);
  face.mask = engine::Mask{"assets/pic-face-mask.png"};
  face.setScale(0.8f);
  face.setPosition(cx + 70, 335);

  engine::TextField& name = d.field(view, "firstname", 200, 30);
  name.font = {kFont, 16};
  name.placeholder = "ชื่อ";
  name.setPosition(cx, 432);

  engine::Button& ok = d.button(view, "okButton", {"assets/ok-button.png", ""});
  ok.setScale(0.5f);
  ok.setPosition(cx, 478);
  // Captures this, so the screen must still exist when the button is released.
  ok.onRelease = [this] { engine_.alerts().show("Lumora 3", "ดื่มน้ำแล้วสดชื่นจังเลย", {"OK"}); };
}

}  // namespace engine_demo
