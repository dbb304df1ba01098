/*
 * Checks the run screen's header: which bar pictures and numbers it shows for the water and speed
 * in me(), where its parts sit, and how it changes in place. Values are set before the header is
 * created, because it reads them then; a later change shows once updateSpeed or updateWater is
 * called through game().run.head_game. Tests that loop over cases remove each header before
 * building the next.
 */
#include "screens/run/run_header.hpp"
#include "fixture.hpp"

namespace lumora::testing {
namespace {

using run_header::RunHeader;

// The header on a bare layer, where the run screen puts it: centred, 20 below the top.
class HeadGameTest : public GameFixture {
 protected:
  void SetUp() override { boot(); }

  // Adds a new header to the current scene on each call. The y of 20 given here is the base of the
  // vertical positions expected below, such as 20 + 25.
  RunHeader& header() {
    RunHeader& h = run_header::create(game(), engine().stage().scene());
    h.setPosition(appData().xCo, 20);
    return h;
  }

  // The one text of the header with this content.
  const engine::Text* text(const RunHeader& h, const std::string& content) {
    // Gives null when no text matches. A second match fails the test but does not stop the search,
    // so the content looked up must be unique in the header.
    const engine::Text* found = nullptr;
    for (const auto& c : h.children()) {
      if (c->kind() != engine::NodeKind::Text) continue;
      const auto& t = static_cast<const engine::Text&>(*c);
      if (t.text() == content) {
        EXPECT_EQ(found, nullptr) << "two texts read " << content;
        found = &t;
      }
    }
    return found;
  }
};

TEST_F(HeadGameTest, WaterBarFollowsTheQuarterOfWaterLeft) {
  // Each quarter includes its upper end, so 25 still shows picture 1 and 26 shows picture 2. Zero
  // and below show the empty bar, and anything over 100 stays at picture 4.
  struct Case {
    double water;
    const char* picture;
  } cases[] = {
      {-5, "assets/waterbar-0.png"},  {0, "assets/waterbar-0.png"},  {1, "assets/waterbar-1.png"},
      {25, "assets/waterbar-1.png"},  {26, "assets/waterbar-2.png"}, {50, "assets/waterbar-2.png"},
      {51, "assets/waterbar-3.png"},  {75, "assets/waterbar-3.png"}, {76, "assets/waterbar-4.png"},
      {100, "assets/waterbar-4.png"}, {150, "assets/waterbar-4.png"}};
  for (const auto& c : cases) {
    me().water = c.water;
    RunHeader& h = header();
    EXPECT_EQ(h.waterBar().file(), c.picture) << c.water;
    // Top-left corner 10 from the left edge, on the header's centre line.
    const engine::Rect b = h.waterBar().worldBounds();
    EXPECT_FLOAT_EQ(b.x, 10);
    EXPECT_FLOAT_EQ(b.y, 20);
    EXPECT_FLOAT_EQ(b.width, 110) << "drawn at half its size";
    h.removeSelf();
  }
}

TEST_F(HeadGameTest, SpeedBarAndNumberFollowTheSpeed) {
  // The picture goes up to the next step, so 15 shows the bar for 20, and is held between 10 and
  // 40. The number is the speed itself, even at 0 or 55.
  struct Case {
    double speed;
    const char* picture;
    const char* number;
  } cases[] = {{0, "assets/speedbar-10.png", "0"},   {10, "assets/speedbar-10.png", "10"},
               {15, "assets/speedbar-20.png", "15"}, {20, "assets/speedbar-20.png", "20"},
               {30, "assets/speedbar-30.png", "30"}, {40, "assets/speedbar-40.png", "40"},
               {55, "assets/speedbar-40.png", "55"}};
  for (const auto& c : cases) {
    me().speed = c.speed;
    RunHeader& h = header();
    EXPECT_EQ(h.speedBar().file(), c.picture) << c.speed;
    EXPECT_EQ(h.speedNumber().text(), c.number);
    EXPECT_GT(h.speedBar().worldBounds().x, h.waterBar().worldBounds().right() + 4)
        << "the chevrons of " << c.speed << " run into the water bar";
    h.removeSelf();
  }
}

TEST_F(HeadGameTest, LaysOutLabelsSpeedAndProvinces) {
  me().speed = 20;
  me().provincestart = "เชียงใหม่";
  me().provinceend = "ลำพูน";
  RunHeader& h = header();
  const float w = appData().sWidth;

  const engine::Rect bg = h.childAt(0)->worldBounds();
  EXPECT_FLOAT_EQ(bg.centre().x, appData().xCo);
  EXPECT_FLOAT_EQ(bg.centre().y, 20);

  const engine::Rect unit = text(h, "กม./ชม.")->worldBounds();
  const engine::Rect number = h.speedNumber().worldBounds();
  const engine::Rect bar = h.speedBar().worldBounds();
  // The right side is laid out from the screen edge inwards: unit, number, then bar, each 1% of
  // the width from the one before. At a width of 320 the gap is 3.2, so the unit ends at 316.8. A
  // wider number therefore pushes the bar to the left.
  EXPECT_FLOAT_EQ(unit.right(), w - w * 0.01f);
  EXPECT_FLOAT_EQ(unit.bottom(), 20 + 25);
  EXPECT_FLOAT_EQ(number.right(), unit.x - w * 0.01f);
  EXPECT_FLOAT_EQ(number.bottom(), 20 + 30);
  EXPECT_FLOAT_EQ(bar.right(), number.x - w * 0.01f);
  EXPECT_FLOAT_EQ(bar.centre().y, 20 + 14);
  EXPECT_EQ(text(h, "กม./ชม.")->style().font.size, 15);
  EXPECT_EQ(h.speedNumber().style().font.size, 30);

  const engine::Text& energy = *text(h, "Energy");
  EXPECT_FLOAT_EQ(energy.worldBounds().x, 20);
  const engine::Text& speed = *text(h, "Speed");
  // The label's centre lies one and a half of its own widths left of the bar's right end: a label
  // 40 wide is centred 60 in from there.
  EXPECT_FLOAT_EQ(speed.worldBounds().centre().x, bar.right() - 1.5f * speed.width());
  // Both labels centred in the band above the bars, which begin at the centre line.
  EXPECT_FLOAT_EQ(energy.worldBounds().centre().y, 20 - 6);
  EXPECT_FLOAT_EQ(speed.worldBounds().centre().y, 20 - 6);

  const engine::Rect start = text(h, "เชียงใหม่")->worldBounds();
  const engine::Rect end = text(h, "ลำพูน")->worldBounds();
  EXPECT_NEAR(start.x, w * 0.02f, 1e-3);
  EXPECT_NEAR(end.right(), w - w * 0.02f, 1e-3);
  EXPECT_FLOAT_EQ(start.centre().y, 20 + 50);
  EXPECT_FLOAT_EQ(end.centre().y, 20 + 50);
  for (const char* t : {"Energy", "Speed", "เชียงใหม่", "ลำพูน"}) {
    EXPECT_EQ(text(h, t)->style().font.name, appData().embedfont) << t;
    EXPECT_EQ(text(h, t)->style().font.size, 20) << t;
  }
}

// The province names keep clear of the flags and runner in the middle of their band (38 units
// either side of the centre): a long one shrinks, a longer one is cut with an ellipsis, a short
// one is left as it is.
TEST_F(HeadGameTest, LongProvinceNamesKeepClearOfTheGraphic) {
  struct Case {
    const char* name;
    bool whole;
  } cases[] = {
      {"ลำพูน", true},
      {"กรุงเทพมหานคร", true},
      {"สมุทรสงคราม", true},
      {"พระนครศรีอยุธยากรุงเทพมหานครสมุทรสงคราม", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    me().provincestart = c.name;
    me().provinceend = c.name;
    RunHeader& h = header();
    const float mid = appData().xCo;
    // Found by node name, not by content: both ends carry the same name here, and a cut one no
    // longer reads as it was given.
    const auto* start = dynamic_cast<const engine::Text*>(h.find("provinceStart"));
    const auto* end = dynamic_cast<const engine::Text*>(h.find("provinceEnd"));
    ASSERT_TRUE(start && end);
    EXPECT_LE(start->worldBounds().right(), mid - 38);
    EXPECT_GE(end->worldBounds().x, mid + 38);
    EXPECT_GE(start->worldBounds().x, 0);
    EXPECT_LE(end->worldBounds().right(), appData().sWidth);
    for (const auto* t : {start, end}) {
      // Whole means only that no letters are lost; the text may still have been drawn smaller.
      if (c.whole) {
        EXPECT_EQ(t->text(), c.name);
      } else {
        // The ellipsis takes three bytes in UTF-8, so the last three bytes are compared and the
        // rest is what was kept of the name.
        EXPECT_EQ(t->text().substr(t->text().size() - 3), "\u2026");
        // Searching backwards from position 0 can match only at the start, so this holds when the
        // kept part is a prefix of the full name.
        EXPECT_EQ(std::string(c.name).rfind(t->text().substr(0, t->text().size() - 3), 0), 0u);
      }
    }
    h.removeSelf();
    engine().frame(0);
  }
}

TEST_F(HeadGameTest, UpdatesSpeedAndWaterInPlaceThroughItsTable) {
  me().speed = 20;
  me().water = 80;
  RunHeader& h = header();
  const std::size_t parts = h.count();
  const float w = appData().sWidth;

  // Water falls from 80, in the fourth quarter, to 20, in the first, and speed moves up a step, so
  // both pictures have to change.
  me().speed = 30;
  me().water = 20;
  // Creating the header fills this entry; the updates go through it and not through the reference
  // held here.
  ASSERT_TRUE(game().run.head_game);
  game().run.head_game->updateSpeed();
  game().run.head_game->updateWater();

  EXPECT_EQ(h.speedNumber().text(), "30");
  EXPECT_EQ(h.speedBar().file(), "assets/speedbar-30.png");
  EXPECT_EQ(h.waterBar().file(), "assets/waterbar-1.png");
  EXPECT_EQ(h.count(), parts) << "pictures replaced, not added";
  // The bar is placed again from the new number's left edge, so the 1% gap holds after the update
  // too.
  EXPECT_FLOAT_EQ(h.speedBar().worldBounds().right(), h.speedNumber().worldBounds().x - w * 0.01f);
  EXPECT_FLOAT_EQ(h.waterBar().worldBounds().x, 10);

  // Exactly one picture of each bar on show.
  const auto tree = driver().tree().dump();
  for (const char* gone : {"speedbar-20.png", "waterbar-4.png"})
    EXPECT_EQ(tree.find(gone), std::string::npos) << gone;

  h.removeSelf();
  EXPECT_FALSE(game().run.head_game) << "the table entry goes with the header";
}

}  // namespace
}  // namespace lumora::testing
