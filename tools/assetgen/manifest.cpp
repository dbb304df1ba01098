/*
 * Builds one flat list that describes the game's art and sound files: name, size, kind, label and
 * style. Nothing is drawn or written here; an entry only carries the data a painter needs. Small
 * builder functions each fill in one AssetEntry for a family of pictures, and the group functions
 * call them and append the results to a vector they are handed. assetManifest owns that vector and
 * passes it through the groups in a fixed order, so the list has the same order on each call. The
 * file name's ending matters as well as its stem, since a canvas picks PNG or JPEG by it.
 */
#include "manifest.hpp"

#include <cstdio>
#include <string>

#include "province_names.hpp"
#include "road_theme.hpp"
#include "sheet_layouts.hpp"
#include "tool_manifest.hpp"
#include "tunes.hpp"

namespace lumora::assetgen {

namespace {

// A full-screen picture: 360 x 570 content units.
constexpr int kFullW = 720;
// Both sides are twice the content units (720 / 360 and 1140 / 570), so a full-screen picture
// drawn at a scale of 0.5 covers the content area exactly.
constexpr int kFullH = 1140;

// Pads with a leading zero, so 7 gives "07" and 42 gives "42". The 2 is a minimum width: 100 would
// come out whole as "100". The buffer holds seven characters and the closing zero, and snprintf
// cuts anything longer instead of running past the end.
std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// The page goes into the entry's number, and 0 stands for a screen that has no pages.
AssetEntry screen(std::string name, std::string label, Tone tone, Layout layout, int page = 0) {
  // Designated initializers must follow the order in which AssetEntry declares its members, so
  // reordering that struct stops these builders from compiling. Members not named here, such as
  // icon and pressed, keep the struct's own defaults.
  return {.name = std::move(name),
          .width = kFullW,
          .height = kFullH,
          .kind = Kind::Screen,
          .label = std::move(label),
          .number = page,
          .tone = tone,
          .layout = layout};
}

// A paged panel stores its page in number and the page total in variant, so a painter can tell
// page 2 of 4 from page 2 of 2. A single panel leaves both at 0.
AssetEntry panel(std::string name, std::string label, Tone tone, Layout layout, int page = 0,
                 int pages = 0) {
  return {.name = std::move(name),
          .width = kFullW,
          .height = kFullH,
          .kind = Kind::Panel,
          .label = std::move(label),
          .number = page,
          .variant = pages,
          .tone = tone,
          .layout = layout};
}

// The strings are taken by value and moved into the entry, so a caller can pass a literal or a
// temporary without an extra copy. An empty label makes a button that shows its icon alone.
// Setting pressed changes only the flag; the caller must also pass a different file name.
AssetEntry button(std::string name, int w, int h, std::string label, Tone tone,
                  Icon icon = Icon::None, Shape shape = Shape::Pill, bool pressed = false) {
  return {.name = std::move(name),
          .width = w,
          .height = h,
          .kind = Kind::Button,
          .label = std::move(label),
          .tone = tone,
          .icon = icon,
          .shape = shape,
          .pressed = pressed};
}

// A button and its pressed picture, the same name with "2" before ".png".
void buttonPair(std::vector<AssetEntry>& out, const std::string& stem, int w, int h,
                const std::string& label, Tone tone, Icon icon, Shape shape) {
  // The stem comes without an ending: "assets/map-button" gives map-button.png and
  // map-button2.png. The two entries differ only in name and in the pressed flag, so size and
  // label cannot drift apart between them.
  out.push_back(button(stem + ".png", w, h, label, tone, icon, shape));
  out.push_back(button(stem + "2.png", w, h, label, tone, icon, shape, true));
}

// The general builder for kinds that need no layout or variant. What number means depends on the
// kind: a zone, a water level, a speed, a province, a character, a road theme or a tune. Since the
// arguments are positional, setting a late one such as pressed means spelling out the ones before
// it.
AssetEntry picture(std::string name, int w, int h, Kind kind, std::string label = {},
                   int number = 0, Tone tone = Tone::Water, Icon icon = Icon::None,
                   Shape shape = Shape::Pill, bool pressed = false) {
  return {.name = std::move(name),
          .width = w,
          .height = h,
          .kind = kind,
          .label = std::move(label),
          .number = number,
          .tone = tone,
          .icon = icon,
          .shape = shape,
          .pressed = pressed};
}

// The direction travels in the entry's number, -1 for left and 1 for right, so one painter serves
// both sides and there is no label to translate.
AssetEntry arrow(std::string name, int w, int h, int direction, Tone tone, bool pressed = false) {
  return picture(std::move(name), w, h, Kind::Arrow, {}, direction, tone, Icon::None, Shape::Round,
                 pressed);
}

// Has no pressed argument, so a pressed icon has to be made with picture directly, as
// sendfriends2.png is.
AssetEntry icon(std::string name, int w, int h, Icon what, Tone tone, std::string label = {}) {
  return picture(std::move(name), w, h, Kind::Icon, std::move(label), 0, tone, what);
}

// Names a JSON file, which has no size of its own, hence 0 x 0. Each call below comes right after
// the sheet picture that shares its stem.
AssetEntry descriptor(std::string name) {
  return picture(std::move(name), 0, 0, Kind::Descriptor);
}

// These names end in .jpg while the panels end in .png. JPEG keeps no alpha, so a picture that
// needs see-through parts cannot simply be moved to this group's format.
void screens(std::vector<AssetEntry>& out) {
  out.push_back(screen("assets/home-bg.jpg", "วิ่งการกุศลออนไลน์", Tone::Sunrise, Layout::Title));
  // Gives register1-bg.jpg to register5-bg.jpg. The five share title, tone and layout, so the page
  // number is all that tells a painter which one to draw.
  for (int page = 1; page <= 5; ++page)
    out.push_back(screen("assets/register" + std::to_string(page) + "-bg.jpg", "ลงทะเบียน",
                         Tone::Water, Layout::Register, page));
  out.push_back(
      screen("assets/choose-character-bg.jpg", "เลือกตัวละคร", Tone::Berry, Layout::Choose));
  out.push_back(screen("assets/selectrun-bg.jpg", "เลือกเส้นทางวิ่ง", Tone::Leaf, Layout::SelectRun));
  out.push_back(screen("assets/ranking-bg.jpg", "อันดับนักวิ่ง", Tone::Night, Layout::Ranking));
  out.push_back(screen("assets/donate-bg.jpg", "บริจาคอุปกรณ์", Tone::Rose, Layout::Donate));
  // The zone number is both in the file name and in the entry, and the label is left empty, so a
  // zone map is identified by its number alone.
  for (int zone = 1; zone <= 5; ++zone)
    out.push_back(picture("assets/maps-bg" + std::to_string(zone) + ".jpg", kFullW, kFullH,
                          Kind::ZoneMap, {}, zone));
  out.push_back(picture("assets/sky.jpg", kFullW, 600, Kind::Sky));
}

void panels(std::vector<AssetEntry>& out) {
  out.push_back(panel("assets/load-bg.png", "กำลังโหลด...", Tone::Water, Layout::Loading));
  out.push_back(panel("assets/like-bg.png", "กด Like แฟนเพจ", Tone::Water, Layout::Like));
  out.push_back(panel("assets/bg-close.png", "ปิดกิจกรรมแล้ว", Tone::Stone, Layout::Closed));
  out.push_back(panel("assets/option-popup.png", "ตัวเลือก", Tone::Sunrise, Layout::Options));
  // The total is given twice, as the loop's limit and as the last argument. Adding a page means
  // changing both, or the entries would carry a wrong total. The same holds for the two paged sets
  // below.
  for (int page = 1; page <= 2; ++page)
    out.push_back(panel("assets/campaigndetail-bg" + std::to_string(page) + ".png",
                        "รายละเอียดกิจกรรม", Tone::Sunrise, Layout::InfoPage, page, 2));
  for (int page = 1; page <= 2; ++page)
    out.push_back(panel("assets/bg-prize" + std::to_string(page) + ".png", "กติกาและของรางวัล",
                        Tone::Gold, Layout::InfoPage, page, 2));
  for (int page = 1; page <= 4; ++page)
    out.push_back(panel("assets/bg-manual" + std::to_string(page) + ".png", "วิธีเล่น", Tone::Leaf,
                        Layout::InfoPage, page, 4));
  out.push_back(panel("assets/talkdoctor-popup.png", "ปรึกษาหมอฟัน", Tone::Sea, Layout::Doctor));
  out.push_back(panel("assets/daily-bg.png", "ของขวัญประจำวัน", Tone::Gold, Layout::Daily));
  out.push_back(panel("assets/game-province-bg.png", "คำขวัญจังหวัด", Tone::Sunrise, Layout::Quiz));
  out.push_back(
      panel("assets/game-project-bg.png", "โครงการพระราชดำริ", Tone::Leaf, Layout::Project));
  out.push_back(panel("assets/knowhow-bg.png", "สาระน่ารู้", Tone::Sky, Layout::Knowledge));
  out.push_back(panel("assets/mission-bg.png", "ภารกิจประจำจังหวัด", Tone::Berry, Layout::Mission));
  // The shop and the bag share one layout and differ only in name, title and tone, so a change to
  // how Grid4 is drawn shows in both.
  out.push_back(panel("assets/shop-popup.png", "ร้านค้า", Tone::Gold, Layout::Grid4));
  out.push_back(panel("assets/bag-bg.png", "กระเป๋า", Tone::Earth, Layout::Grid4));
  out.push_back(
      panel("assets/donatedetail-bg.png", "รายละเอียดการบริจาค", Tone::Rose, Layout::DonateDetail));
  out.push_back(panel("assets/donatemore-bg.png", "จำนวนที่จะบริจาค", Tone::Rose, Layout::DonateMore));
  out.push_back(panel("assets/alert-bg.png", "ข้อความแจ้งเตือน", Tone::Water, Layout::Alert));
  out.push_back(
      panel("assets/selectfriend-bg.png", "ขอความช่วยเหลือจากเพื่อน", Tone::Sea, Layout::SelectFriend));
}

void titleAndOnboardingButtons(std::vector<AssetEntry>& out) {
  out.push_back(button("assets/start-button.png", 300, 110, "เริ่มวิ่ง", Tone::Sunrise, Icon::Runner));
  out.push_back(button("assets/option-button.png", 110, 110, "ตัวเลือก", Tone::Water, Icon::Gear,
                       Shape::Round));
  out.push_back(button("assets/like-button.png", 240, 90, "กด Like", Tone::Water, Icon::Thumb));
  // The empty braces stand for an empty label, which has to be given to reach the tone, icon and
  // shape after it. The cross alone tells what the button is for.
  out.push_back(
      button("assets/closex-button.png", 80, 80, {}, Tone::Rose, Icon::Cross, Shape::Round));
  out.push_back(button("assets/ok-button.png", 240, 96, "ตกลง", Tone::Leaf));
  out.push_back(button("assets/back-button.png", 240, 96, "กลับ", Tone::Rose));
  out.push_back(button("assets/next-button.png", 240, 90, "ถัดไป", Tone::Water));
  out.push_back(button("assets/skip-button.png", 240, 90, "ข้าม / ส่ง", Tone::Sunrise));
  out.push_back(button("assets/choose-button.png", 240, 90, "เลือกตัวนี้", Tone::Berry));
  out.push_back(arrow("assets/left-button.png", 80, 110, -1, Tone::Sunrise));
  out.push_back(arrow("assets/right-button.png", 80, 110, 1, Tone::Sunrise));
  // The route zones, each in the colour of its map, their names all in the size of the
  // longest.
  auto zone = [&out](const char* name, const char* label, Tone tone) {
    // No builder takes sizeLike, so it is set on the finished entry. It repeats the longest zone
    // label, the one on the esaan button; if a longer label is added, this string has to change
    // too, or that label will no longer set the common size.
    AssetEntry e = button(name, 440, 110, label, tone, Icon::Map);
    e.sizeLike = "ภาคตะวันออกเฉียงเหนือ";
    out.push_back(std::move(e));
  };
  zone("assets/middle-unlock-button.png", "ภาคกลาง", Tone::Sunrise);
  zone("assets/north-unlock-button.png", "ภาคเหนือ", Tone::Leaf);
  zone("assets/esaan-unlock-button.png", "ภาคตะวันออกเฉียงเหนือ", Tone::Gold);
  zone("assets/east-unlock-button.png", "ภาคตะวันออก", Tone::Sea);
  zone("assets/south-unlock-button.png", "ภาคใต้", Tone::Water);
}

// The round buttons come out equally large on the screen by two routes: 112 drawn at 0.5 is 56,
// and the check-in button's 70 drawn at 0.8 is also 56. A new size here has to be weighed against
// the scale the game draws that button at.
void runScreenButtons(std::vector<AssetEntry>& out) {
  // Run screen buttons come with a pressed picture: the same name with "2" before ".png".
  buttonPair(out, "assets/drink-button", 112, 112, "ดื่มน้ำ", Tone::Water, Icon::Bottle, Shape::Round);
  buttonPair(out, "assets/noti-button", 112, 112, "ข้อความ", Tone::Rose, Icon::Envelope,
             Shape::Round);
  // Drawn at 0.8 where its neighbours are drawn at 0.5: as large as theirs on the screen.
  buttonPair(out, "assets/checkin-button", 70, 70, "เช็คอิน", Tone::Sunrise, Icon::Pin, Shape::Round);
  buttonPair(out, "assets/blink-button", 112, 112, "เซอร์ไพรส์", Tone::Berry, Icon::Gift,
             Shape::Round);
  buttonPair(out, "assets/slogan-button", 112, 112, "คำขวัญ", Tone::Gold, Icon::Scroll,
             Shape::Round);
  buttonPair(out, "assets/job-button", 112, 112, "โครงการ", Tone::Leaf, Icon::Temple, Shape::Round);
  buttonPair(out, "assets/knowledge-button", 112, 112, "สาระน่ารู้", Tone::Sky, Icon::Bulb,
             Shape::Round);
  // Menu bar: wider than a fifth of the content width, so the bar draws them at 0.55, where
  // each keeps inside its fifth of a 320-wide bar (61.6 of 64) clear of its neighbours; low,
  // so that the friend strip above shows its texts. Each stands on its own pad.
  buttonPair(out, "assets/home-button", 112, 68, "หน้าแรก", Tone::Sunrise, Icon::House,
             Shape::Footed);
  // The five menu pairs share one size. A fifth of 320 is 64, and 64 / 0.55 is about 116.4, so a
  // width of 117 would already run into the next button. At that scale the height of 68 becomes
  // 37.4.
  buttonPair(out, "assets/map-button", 112, 68, "แผนที่", Tone::Leaf, Icon::Map, Shape::Footed);
  buttonPair(out, "assets/mission-button", 112, 68, "ภารกิจ", Tone::Berry, Icon::Target,
             Shape::Footed);
  buttonPair(out, "assets/bag-button", 112, 68, "กระเป๋า", Tone::Earth, Icon::Bag, Shape::Footed);
  buttonPair(out, "assets/shop-button", 112, 68, "ร้านค้า", Tone::Gold, Icon::Cart, Shape::Footed);
  // Friend strip.
  out.push_back(arrow("assets/footer-playgame-arrow-left.png", 50, 100, -1, Tone::Water));
  // buttonPair makes only buttons, so the pressed arrows are listed by hand and the "2" in the
  // name and the true flag have to be kept together.
  out.push_back(arrow("assets/footer-playgame-arrow-left2.png", 50, 100, -1, Tone::Water, true));
  out.push_back(arrow("assets/footer-playgame-arrow-right.png", 50, 100, 1, Tone::Water));
  out.push_back(arrow("assets/footer-playgame-arrow-right2.png", 50, 100, 1, Tone::Water, true));
  buttonPair(out, "assets/invite-friend", 120, 120, "ชวนเพื่อน", Tone::Water, Icon::Friends,
             Shape::Square);
  out.push_back(icon("assets/sendfriends.png", 52, 52, Icon::Drop, Tone::Water));
  // Goes through picture to reach the pressed flag. Size, tone and drop repeat those of
  // sendfriends.png, so a change to one has to be made to the other.
  out.push_back(picture("assets/sendfriends2.png", 52, 52, Kind::Icon, {}, 0, Tone::Water,
                        Icon::Drop, Shape::Round, true));
}

void panelButtons(std::vector<AssetEntry>& out) {
  out.push_back(
      button("assets/a-button.png", 90, 90, "A", Tone::Sunrise, Icon::None, Shape::Round));
  out.push_back(button("assets/b-button.png", 90, 90, "B", Tone::Water, Icon::None, Shape::Round));
  out.push_back(button("assets/more-button.png", 220, 80, "อ่านเพิ่มเติม", Tone::Sky, Icon::Info));
  out.push_back(
      button("assets/click50-button.png", 220, 80, "รับ 50 เหรียญ", Tone::Gold, Icon::Coin));
  out.push_back(button("assets/answer-button.png", 220, 80, "ตอบคำถาม", Tone::Leaf, Icon::Check));
  out.push_back(button("assets/share-button.png", 200, 80, "แชร์", Tone::Water, Icon::Share));
  // The "2" belongs to the name here and does not mark a pressed picture: the flag stays false and
  // no twin without the "2" is listed.
  out.push_back(
      button("assets/check-mission-button2.png", 260, 90, "ส่งภารกิจ", Tone::Berry, Icon::Check));
  out.push_back(button("assets/help-button.png", 170, 60, "ขอเพื่อน", Tone::Sea, Icon::Friends));
  out.push_back(button("assets/buy-button.png", 150, 60, "ซื้อ", Tone::Leaf, Icon::Cart));
  out.push_back(button("assets/use-button.png", 150, 60, "ใช้", Tone::Sunrise, Icon::Check));
  out.push_back(button("assets/detail-button.png", 220, 80, "รายละเอียด", Tone::Sky, Icon::Info));
  out.push_back(button("assets/add-button.png", 150, 60, "บริจาค", Tone::Rose, Icon::Heart));
  out.push_back(button("assets/plus-button.png", 80, 80, {}, Tone::Leaf, Icon::Plus, Shape::Round));
  out.push_back(button("assets/del-button.png", 80, 80, {}, Tone::Rose, Icon::Minus, Shape::Round));
  out.push_back(button("assets/x-button.png", 50, 50, {}, Tone::Rose, Icon::Cross, Shape::Round));
  // The pressed twin of x-button.png, following the same naming as buttonPair. Apart from this
  // one, the buttons of this group have no pressed picture.
  out.push_back(
      button("assets/x-button2.png", 50, 50, {}, Tone::Rose, Icon::Cross, Shape::Round, true));
  // Water notices and tool requests share it, so it shows a sending arrow rather than a drop.
  out.push_back(button("assets/send-back-button.png", 160, 56, "ส่งกลับ", Tone::Water, Icon::Share));
  out.push_back(button("assets/click-button.png", 110, 44, "คลิก", Tone::Sea));
  // Tabs of the shop and the bag: dental-care tools, then items.
  out.push_back(picture("assets/shop-dentistry-button.png", 260, 64, Kind::Tab, "อุปกรณ์ทำฟัน", 1,
                        Tone::Gold, Icon::Tooth));
  out.push_back(picture("assets/shop-items-button.png", 260, 64, Kind::Tab, "ไอเท็ม", 2, Tone::Gold,
                        Icon::Star));
  // The number tells the two tabs apart, 1 for dental tools and 2 for items, in the bag as in the
  // shop. The tone follows the panel the tabs belong to: Gold for the shop, Earth for the bag.
  out.push_back(picture("assets/bag-den-button.png", 260, 64, Kind::Tab, "อุปกรณ์ทำฟัน", 1,
                        Tone::Earth, Icon::Tooth));
  out.push_back(picture("assets/bag-item-button.png", 260, 64, Kind::Tab, "ไอเท็ม", 2, Tone::Earth,
                        Icon::Star));
  // Ranking types: distance, coins, tools donated.
  out.push_back(button("assets/sort-ranking1.png", 160, 70, "ระยะทาง", Tone::Water, Icon::Runner));
  out.push_back(button("assets/sort-ranking2.png", 160, 70, "เหรียญ", Tone::Gold, Icon::Coin));
  out.push_back(button("assets/sort-ranking3.png", 160, 70, "บริจาค", Tone::Rose, Icon::Heart));
  // Options menu: one column, 35 content units apart.
  out.push_back(button("assets/campaigndetail-button.png", 400, 64, "รายละเอียดกิจกรรม",
                       Tone::Sunrise, Icon::Info));
  // At two picture pixels to a content unit, a height of 64 is 32 units, which leaves a gap of 3
  // between buttons set 35 apart. A taller button eats into that gap, and from 70 on there is none
  // left.
  out.push_back(
      button("assets/rules-button.png", 400, 64, "กติกาและของรางวัล", Tone::Gold, Icon::Trophy));
  // From the campaign details down to the doctor, each button repeats the title and tone of the
  // screen or panel of the same subject, so renaming one means renaming the other.
  out.push_back(button("assets/howto-button.png", 400, 64, "วิธีเล่น", Tone::Leaf, Icon::Book));
  out.push_back(button("assets/ranking-button.png", 400, 64, "อันดับนักวิ่ง", Tone::Night, Icon::Star));
  out.push_back(button("assets/donate-button.png", 400, 64, "บริจาคอุปกรณ์", Tone::Rose, Icon::Heart));
  out.push_back(button("assets/doctor-button.png", 400, 64, "ปรึกษาหมอฟัน", Tone::Sea, Icon::Doctor));
  out.push_back(
      button("assets/pagezorvik-button.png", 400, 64, "แฟนเพจผู้สนับสนุน", Tone::Water, Icon::Thumb));
}

void smallPictures(std::vector<AssetEntry>& out) {
  out.push_back(picture("assets/logo.png", 560, 260, Kind::Logo, "Lumora", 1, Tone::Sunrise));
  // The number separates the small logo, 2, from the large one, 1. The proportions differ as well,
  // 2 to 1 here against about 2.15 to 1, so this is not just the large picture scaled down.
  out.push_back(picture("assets/logo-mini.png", 160, 80, Kind::Logo, "Lumora", 2, Tone::Sunrise));
  out.push_back(icon("assets/coin.png", 48, 48, Icon::Coin, Tone::Gold));
  out.push_back(icon("assets/flag.png", 80, 100, Icon::Flag, Tone::Rose));
  out.push_back(icon("assets/true-pic.png", 64, 64, Icon::Check, Tone::Leaf));
  // The word is part of the picture, which is why this entry passes a label where the other icons
  // in this group leave it empty.
  out.push_back(icon("assets/success-mission.png", 240, 140, Icon::Stamp, Tone::Rose, "สำเร็จ"));
  out.push_back(icon("assets/tooth.png", 120, 140, Icon::Tooth, Tone::Sky));
  out.push_back(icon("assets/alert-drink.png", 65, 65, Icon::Drop, Tone::Water));
  out.push_back(icon("assets/doctor-link.png", 500, 340, Icon::DoctorLinks, Tone::Sea));
  out.push_back(picture("assets/box-alert.png", 509, 97, Kind::Box, {}, 0, Tone::Water));
  out.push_back(picture("assets/pic-face.png", 103, 103, Kind::Frame, {}, 0, Tone::Sunrise));
  // For masks the shape argument carries the outline: round for the face, pill for the wide strip,
  // square for the two large areas. The face mask is 3 smaller each way than the 103 x 103 frame,
  // which leaves 1.5 on each side when the two are centred.
  out.push_back(picture("assets/pic-face-mask.png", 100, 100, Kind::Mask, {}, 0, Tone::Stone,
                        Icon::None, Shape::Round));
  out.push_back(picture("assets/circlemask.png", 434, 156, Kind::Mask, {}, 0, Tone::Stone,
                        Icon::None, Shape::Pill));
  out.push_back(picture("assets/knowledgemask.png", 400, 300, Kind::Mask, {}, 0, Tone::Stone,
                        Icon::None, Shape::Square));
  out.push_back(picture("assets/ontificationmask.png", 509, 660, Kind::Mask, {}, 0, Tone::Stone,
                        Icon::None, Shape::Square));
}

void runScreenPictures(std::vector<AssetEntry>& out) {
  out.push_back(
      picture("assets/header-playgame.jpg", kFullW, 280, Kind::Header, {}, 0, Tone::Water));
  out.push_back(
      picture("assets/footer-playgame.jpg", kFullW, 120, Kind::Footer, {}, 0, Tone::Water));
  out.push_back(
      picture("assets/footer-playgame-pro1.jpg", 720, 228, Kind::StripPage, {}, 1, Tone::Water));
  out.push_back(
      picture("assets/footer-playgame-pro2.jpg", 720, 228, Kind::StripPage, {}, 2, Tone::Water));
  out.push_back(picture("assets/footer-playgame-pic.jpg", 82, 82, Kind::Placeholder));
  out.push_back(picture("assets/mask_list_friends.jpg", 110, 156, Kind::Backing));
  // Level 0 counts as a picture of its own, so five files come out, waterbar-0.png to
  // waterbar-4.png.
  for (int level = 0; level <= 4; ++level)
    out.push_back(picture("assets/waterbar-" + std::to_string(level) + ".png", 220, 46,
                          Kind::WaterBar, {}, level, Tone::Water));
  // Narrow enough that the chevrons end clear of the water bar whatever the speed number.
  for (int speed = 10; speed <= 40; speed += 10)
    out.push_back(picture("assets/speedbar-" + std::to_string(speed) + ".png", 172, 30,
                          Kind::SpeedBar, {}, speed, Tone::Sunrise));
  // Provinces count from 1, and the loop includes kProvinceCount itself. The number is padded in
  // the file name, as in 01.png, but stored plain in the entry next to the province's name.
  for (int province = 1; province <= kProvinceCount; ++province)
    out.push_back(picture("assets/bg/" + twoDigits(province) + ".png", kFullW, 400, Kind::Province,
                          provinceName(province), province));
}

void characters(std::vector<AssetEntry>& out) {
  for (int c = 1; c <= kCharacterCount; ++c) {
    // Character numbers are not padded, unlike the province files: character 10 gives cha10.png
    // and character 1 gives cha1.png.
    const std::string n = std::to_string(c);
    out.push_back(picture("assets/cha" + n + ".png", 400, 560, Kind::Character, {}, c));
    out.push_back(picture("assets/minicha" + n + ".png", 60, 80, Kind::MiniCharacter, {}, c));
    // The sheet's size is worked out from the character's own grid and not typed in, so changing
    // the frames in that layout resizes the entry along with it.
    const GridLayout grid = runnerLayout(c);
    out.push_back(picture("assets/char/char" + n + ".png", grid.sheetWidth(), grid.sheetHeight(),
                          Kind::RunnerSheet, {}, c));
    out.push_back(descriptor("assets/char/char" + n + ".json"));
  }
  // Stands outside the loop because one smoke sheet is listed for the whole cast, with no
  // character number.
  out.push_back(picture("assets/char/smoke.png", kSmokeLayout.sheetWidth(),
                        kSmokeLayout.sheetHeight(), Kind::SmokeSheet));
  out.push_back(descriptor("assets/char/smoke.json"));
  // The themes are written out by hand, so a new RoadTheme value gets no sheet until it is added
  // to this list.
  for (RoadTheme theme : {RoadTheme::City, RoadTheme::Country, RoadTheme::Sea}) {
    // The picture and its descriptor are both named from this one stem, so a renamed sheet keeps
    // its pair together.
    const std::string base = "assets/road/" + roadStyle(theme).sheet;
    // The theme is stored as a plain int, so code that reads the entry has to cast it back, and
    // the numbers shift if the enum's values are reordered.
    out.push_back(picture(base + ".png", kRoadSheetWidth, kRoadSheetHeight, Kind::RoadSheet, {},
                          static_cast<int>(theme)));
    out.push_back(descriptor(base + ".json"));
  }
}

// Sounds reuse the picture entry: the size is 0 x 0, the label holds a word for the mood instead
// of text to draw, and the number is the Tune to play, cast to int. Their paths start with sound/
// and not assets/.
void sounds(std::vector<AssetEntry>& out) {
  out.push_back(
      picture("sound/start.mp3", 0, 0, Kind::Sound, "calm", static_cast<int>(Tune::Title)));
  out.push_back(
      picture("sound/play.mp3", 0, 0, Kind::Sound, "upbeat", static_cast<int>(Tune::Run)));
  out.push_back(
      picture("sound/ground.mp3", 0, 0, Kind::Sound, "light", static_cast<int>(Tune::Ground)));
}

}  // namespace

// Builds the list afresh on each call and hands it over by value. Entries are only appended:
// nothing here sorts them or looks for a name used twice, so a new entry needs a file name that is
// not taken yet.
std::vector<AssetEntry> assetManifest() {
  std::vector<AssetEntry> out;
  screens(out);
  panels(out);
  titleAndOnboardingButtons(out);
  runScreenButtons(out);
  panelButtons(out);
  smallPictures(out);
  runScreenPictures(out);
  characters(out);
  toolEntries(out);
  sounds(out);
  return out;
}

}  // namespace lumora::assetgen
