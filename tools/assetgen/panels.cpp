/*
 * Paints the backgrounds of popup panels in layers, each step covering the one before: a dark
 * wash, the card, the banner, then whatever the entry's layout calls for. One switch picks that
 * content, handing the larger layouts to helpers that share the canvas and the palette looked up
 * from the entry's tone. Loading leaves before the wash and shows only a small box. Positions are
 * fixed numbers centred on x 360, so the code suits a picture 720 wide and does not scale with the
 * entry's size. The list of advice sites is a separate picture with its own row spacing.
 */
#include "panels.hpp"

#include <cmath>
#include <string>

#include "decor.hpp"
#include "icons.hpp"
#include "info_texts.hpp"

namespace lumora::assetgen {

namespace {

constexpr double kMidX = 360;
// The card spans x 40 to 680, so its centre is kMidX; change the two together or centred text and
// slots drift off the card.
constexpr double kCardX = 40, kCardY = 90, kCardW = 640, kCardH = 960;

// Picks the book from the entry's name. "prize" is tested first and so wins if both words occur,
// and a name with neither word gets CampaignDetail.
InfoBook bookOf(const AssetEntry& e) {
  if (e.name.find("prize") != std::string::npos) return InfoBook::Prizes;
  if (e.name.find("manual") != std::string::npos) return InfoBook::HowToPlay;
  return InfoBook::CampaignDetail;
}

void lines(Canvas& c, FontBook& fonts, const std::vector<std::string>& text, const Palette& pal,
           double y, double gap = 56, int size = 32) {
  drawLines(c, fonts, text, {.face = Face::Body, .size = size, .colour = darker(pal.dark, 0.3)},
            kMidX, y, gap, 540);
}

void loading(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  c.fill(roundRectPath(kMidX - 150, 480, 300, 180, 30), withAlpha(kBlack, 150));
  for (int i = 0; i < 8; ++i) {
    // Eight dots at 45 degree steps on a circle of radius 36. Since y grows downwards, the index
    // runs clockwise from the right, and alpha climbs from 60 to 228, which makes the ring look
    // like a spinner. The cast to eight bits would wrap from index 9 on (276), so more dots need a
    // smaller step.
    const double a = i * 3.14159265 / 4;
    c.fill(circlePath(kMidX + 36 * std::cos(a), 540 + 36 * std::sin(a), 8),
           withAlpha(pal.light, static_cast<std::uint8_t>(60 + i * 24)));
  }
  drawText(c, fonts, e.label, {.size = 32, .colour = kWhite}, kMidX, 620, 260);
}

void daily(Canvas& c, FontBook& fonts, const Palette& pal) {
  lines(c, fonts, {"รับของขวัญทุกวัน ครบ 5 วัน"}, pal, 250);
  // Each slot holds a 140 px picture with the prize's name and count beneath it.
  const Point slots[] = {{150, 430}, {360, 430}, {570, 430}, {255, 730}, {465, 730}};
  for (int i = 0; i < 5; ++i) {
    // A slot reaches from 130 above its point to 150 below. The first row therefore ends at y 580
    // and the second starts at 600, which leaves just enough room for the second row's day tags.
    drawSlot(c, slots[i].x - 100, slots[i].y - 130, 200, 280, pal);
    // The tag straddles the slot's top edge, 20 above and 20 below, so it has to be drawn after
    // the slot.
    c.fill(roundRectPath(slots[i].x - 60, slots[i].y - 150, 120, 40, 20), pal.base);
    drawText(c, fonts, "วันที่ " + std::to_string(i + 1), {.size = 24, .colour = kWhite}, slots[i].x,
             slots[i].y - 130, 110);
  }
}

// The slogan quiz writes its headings where a banner would be, and its question in the slot.
void quiz(Canvas& c, const Palette& pal) {
  drawSlot(c, 80, 360, 560, 280, pal);
}

// The shop and the bag: the app puts the tabs at y 212 to 276, the coin count in the shop's
// pill and a tool in each slot (name, picture, price or count, button), with the paging arrows
// outside the slots at the card's edges.
void grid4(Canvas& c, const AssetEntry& e, const Palette& pal) {
  // Only a name containing "shop" gets the coin pill. It fills y 284 to 352, which leaves 8 units
  // below the tabs and 8 above the first row of slots.
  if (e.name.find("shop") != std::string::npos) {
    c.fill(roundRectPath(kMidX - 200, 284, 400, 68, 34), withAlpha(pal.dark, 190));
    drawIcon(c, Icon::Coin, kMidX - 160, 318, 48, {});
  }
  // Columns cover x 128 to 354 and 366 to 592, centred on the card with 88 units free on either
  // side for the arrows.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 2; ++col)
      drawSlot(c, 128 + col * 238, 360 + row * 298, 226, 282, pal);
}

void mission(Canvas& c, FontBook& fonts, const Palette& pal) {
  lines(c, fonts, {"รวบรวมอุปกรณ์ให้ครบ แล้วส่งภารกิจ"}, pal, 250);
  for (int i = 0; i < 3; ++i) {
    // The step of 180 is the slot height of 160 plus a gap of 20; the tinted square is inset by 20
    // at the left, top and bottom.
    drawSlot(c, 80, 300 + 180 * i, 560, 160, pal);
    c.fill(roundRectPath(100, 320 + 180 * i, 120, 120, 16), withAlpha(pal.base, 60));
  }
}

void selectFriend(Canvas& c, FontBook& fonts, const Palette& pal) {
  drawSlot(c, 100, 230, 520, 150, pal);
  drawText(c, fonts, "เลือกเพื่อนได้สูงสุด 10 คน", {.face = Face::Body, .size = 28, .colour = pal.dark},
           kMidX, 420, 520);
  // Columns are counted from the middle one, so col 2 is centred on kMidX and the five 80 unit
  // tiles span x 140 to 580. The row step of 120 leaves 40 units under each tile.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 5; ++col)
      c.fill(roundRectPath(kMidX + (col - 2) * 90 - 40, 470 + row * 120, 80, 80, 14),
             withAlpha(pal.base, 60));
}

void infoPage(Canvas& c, FontBook& fonts, const AssetEntry& e, const Palette& pal) {
  c.fill(roundRectPath(kMidX - 70, 220, 140, 44, 22), pal.base);
  drawText(c, fonts, std::to_string(e.number) + " / " + std::to_string(e.variant),
           {.size = 26, .colour = kWhite}, kMidX, 242, 120);
  // The first line becomes the heading and the rest the body, so infoPageLines must return at
  // least one line for the page: front() and begin() + 1 are undefined on an empty list.
  const auto text = infoPageLines(bookOf(e), e.number);
  drawText(c, fonts, text.front(), {.size = 40, .colour = pal.dark}, kMidX, 320, 560);
  lines(c, fonts, {text.begin() + 1, text.end()}, pal, 400, 60);
  const Icon art[] = {Icon::Runner, Icon::Coin, Icon::Target, Icon::Friends};
  // Pages count from 1 and the four pictures repeat, so page 5 shows the runner again. A page
  // number of 0 would index before the array.
  drawIcon(c, art[(e.number - 1) % 4], kMidX, 880, 150, {pal.base, pal.dark});
}

}  // namespace

Canvas paintPanel(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const Palette pal = palette(e.tone);
  // Returns before the wash and the card are drawn, so a loading picture holds nothing but its
  // box, dots and label.
  if (e.layout == Layout::Loading) {
    loading(c, fonts, e, pal);
    return c;
  }
  c.clear(withAlpha(kBlack, 110));
  drawCard(c, kCardX, kCardY, kCardW, kCardH, pal);
  if (e.layout != Layout::Quiz) drawBanner(c, fonts, e.label, pal, kCardY + 70, 500);
  switch (e.layout) {
    case Layout::Closed:
      drawIcon(c, Icon::Heart, kMidX, 420, 220, {pal.base, pal.dark});
      lines(c, fonts, {"ขอบคุณทุกท่านที่ร่วมกิจกรรม", "Lumora ออนไลน์ ปี 3", "พบกันใหม่ครั้งหน้า"}, pal, 640, 64,
            36);
      break;
    case Layout::Like:
      drawIcon(c, Icon::Thumb, kMidX, 400, 220, {pal.base, pal.dark});
      lines(c, fonts, {"กด Like แฟนเพจผู้สนับสนุน", "แล้วกด ตกลง เพื่อเริ่มวิ่ง"}, pal, 620, 64, 36);
      break;
    case Layout::Options:
      lines(c, fonts, {"เมนูกิจกรรม"}, pal, 250);
      break;
    case Layout::InfoPage:
      infoPage(c, fonts, e, pal);
      break;
    case Layout::Doctor:
      lines(c, fonts, {"ปรึกษาปัญหาสุขภาพฟันกับผู้เชี่ยวชาญ"}, pal, 240);
      break;
    case Layout::Daily:
      daily(c, fonts, pal);
      break;
    case Layout::Quiz:
      quiz(c, pal);
      break;
    case Layout::Project:
    case Layout::Knowledge:
      // Both layouts start their slot at y 230; Project's ends at 660 and Knowledge's at 830.
      drawSlot(c, 90, 230, 540, e.layout == Layout::Project ? 430 : 600, pal);
      break;
    case Layout::Mission:
      mission(c, fonts, pal);
      break;
    case Layout::Grid4:
      grid4(c, e, pal);
      break;
    case Layout::DonateDetail:
      drawIcon(c, Icon::Heart, kMidX, 330, 140, {pal.base, pal.dark});
      lines(c, fonts,
            {"อุปกรณ์ที่คุณบริจาค", "จะถูกส่งต่อให้โรงเรียน", "ในพื้นที่ห่างไกลทั่วประเทศ", "",
             "แปรงสีฟัน ยาสีฟัน ไหมขัดฟัน", "ช่วยให้เด็กไทยมีสุขภาพฟันที่ดี"},
            pal, 470, 60);
      break;
    case Layout::DonateMore:
      drawSlot(c, kMidX - 90, 250, 180, 180, pal);
      drawSlot(c, kMidX - 150, 520, 300, 130, pal);
      lines(c, fonts, {"กด + หรือ - เพื่อเลือกจำนวน"}, pal, 720, 56, 30);
      break;
    case Layout::Alert:
      c.fill(roundRectPath(kMidX - 264, 190, 528, 680, 24), withAlpha(pal.base, 50));
      break;
    case Layout::SelectFriend:
      selectFriend(c, fonts, pal);
      break;
    // A layout without a case keeps just the card and banner.
    default:
      break;
  }
  return c;
}

Canvas paintDoctorLinks(const AssetEntry& e, FontBook& fonts) {
  Canvas c(e.width, e.height);
  const Palette pal = palette(e.tone);
  const auto names = doctorSiteNames();
  // Rows line up with the link buttons: 29 content units apart at this picture's scale of 0.6.
  const double first = 28.3, gap = 29 / 0.6;
  // Rows are 48.3 apart, so pills 42 high leave about 6 between them. The canvas does not grow
  // with the list: the entry's height must hold the last row, and ten names, for example, need
  // about 485.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const double y = first + gap * static_cast<double>(i);
    c.fill(roundRectPath(4, y - 21, e.width - 8, 42, 21), withAlpha(kWhite, 220));
    c.fill(circlePath(28, y, 15), pal.base);
    drawText(c, fonts, std::to_string(i + 1), {.size = 18, .colour = kWhite}, 28, y, 24);
    drawText(c, fonts, names[i], {.face = Face::Body, .size = 24, .colour = pal.dark}, 54, y, 270,
             Align::Left);
  }
  return c;
}

}  // namespace lumora::assetgen
