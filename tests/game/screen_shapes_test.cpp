// The run screen on the shapes of real phones and tablets: what a player sees at each size.
#include <functional>

#include "engine/sdl/offscreen_canvas.hpp"
#include "fixture.hpp"
#include "screens/run/friend_strip.hpp"
#include "screens/run/menu_bar.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

struct Shape {
  const char* name;
  const char* model;
  int width, height;
};

// GoogleTest puts the returned string into the test's name, so a shape's name must be unique
// within its suite and hold nothing but letters, digits and underscores.
std::string shapeName(const ::testing::TestParamInfo<Shape>& info) {
  return info.param.name;
}

class ShapeTest : public GameFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    engine::DeviceInfo device;
    device.model = GetParam().model;
    device.screenWidth = GetParam().width;
    device.screenHeight = GetParam().height;
    boot(device);
    me().fbid = "100";
    me().fbfirstname = "สมชาย";
  }

  // The run screen with its strip full of friends and both pages built.
  void enterRunScreen() {
    // Opening the screen sends the request that the next line answers, so go must come first.
    go("playGame");
    reply("load-my-data.php", json{{"chaid", "3"},
                                   {"kilometer", "1234.5"},
                                   {"friendnum", "12"},
                                   {"speed", 20},
                                   {"water", 100},
                                   {"zoneid", "1"},
                                   {"provinceid", "7"},
                                   {"provincestart", "สมุทรสงคราม"},
                                   {"provinceend", "เพชรบุรี"},
                                   {"currentrun", "3"},
                                   {"endrun", "60"},
                                   {"coin", "1500"}}
                                  .dump());
    json thumbs = json::array();
    for (const char* id : {"201", "202", "203", "204", "205"})
      thumbs.push_back({{"friendid", id}, {"name", "เพื่อน" + std::string(id)}, {"send", true}});
    reply("load-thumb.php", json{{"thumb", thumbs}}.dump());
  }
  // A failed tap returns from this helper alone and the test goes on. The time moved on lets the
  // page change finish before positions or pixels are read.
  void showFriendsPage() {
    ASSERT_TRUE(tap("btn_right"));
    driver().advance(250);
  }
};

// Prints the four edges, left, top, right and bottom, and not a size: a rectangle at 10, 20 that
// is 30 wide and 40 high ends in 40 and 60.
std::string describe(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.right()) +
         ", " + std::to_string(r.bottom()) + ")";
}

// Walks the tree depth first and appends to out without clearing it. A hidden node ends the walk
// there, so visible texts below it are left out too. The pointers last as long as the tree's
// nodes.
void collectTexts(const engine::Node& node, std::vector<const engine::Text*>& out) {
  if (!node.visible) return;
  if (node.kind() == engine::NodeKind::Text) out.push_back(static_cast<const engine::Text*>(&node));
  if (engine::isContainer(node)) {
    for (const auto& c : static_cast<const engine::Group&>(node).children())
      collectTexts(*c, out);
  }
}

// Every text of the strip's page on show, and the invite button, stand clear of the menu bar's
// buttons and inside the content area.
class StripLayoutTest : public ShapeTest {
 protected:
  void expectClearOfTheMenu(const char* page) {
    SCOPED_TRACE(page);
    auto* strip = dynamic_cast<friend_strip::FriendStrip*>(game().run.status_bar.get());
    auto* menu = dynamic_cast<menu_bar::MenuBar*>(game().run.menu_game.get());
    ASSERT_TRUE(strip && menu);
    std::vector<std::pair<std::string, engine::Rect>> shown;
    std::vector<const engine::Text*> texts;
    collectTexts(*strip, texts);
    const float width = appData().sWidth;
    for (const engine::Text* t : texts) {
      const engine::Rect r = t->worldBounds();
      // Texts off the page on show, or scrolled out of the row's window, are not seen.
      engine::Rect window{0, 0, width, appData().sHeight};
      // A text may sit inside nested scrolling nodes, so the window is cut down by each one on the
      // way up.
      for (const engine::Node* n = t->parent(); n; n = n->parent()) {
        if (n->kind() == engine::NodeKind::Scroll) window = window.intersected(n->worldBounds());
      }
      // The test is on the sides alone: with a window from 0 to 320, a text from 300 to 330 is
      // skipped. One too high or too low stays in the list, for the height checks below to report.
      if (r.x < window.x || r.right() > window.right()) continue;
      shown.emplace_back(t->text(), r);
    }
    // collectTexts gathers Text nodes and so does not report the button itself. Its left edge
    // tells whether its page is on show.
    if (engine::Node* invite = find("btn_invite"); invite && invite->worldBounds().x < width)
      shown.emplace_back("btn_invite", invite->worldBounds());
    // Without a minimum, a strip that showed nothing would pass, since the loop below would have
    // nothing to check.
    ASSERT_GE(shown.size(), 3u);
    for (const auto& [what, r] : shown) {
      EXPECT_GE(r.y, 0) << what << " " << describe(r);
      EXPECT_LE(r.bottom(), appData().sHeight) << what << " " << describe(r);
      for (const engine::Button* b : menu->buttons()) {
        const engine::Rect m = b->worldBounds();
        EXPECT_TRUE(r.intersected(m).empty())
            << what << " " << describe(r) << " is under " << b->id << " " << describe(m);
      }
    }
  }
};

TEST_P(StripLayoutTest, EveryTextOfTheStripIsClearOfTheMenu) {
  enterRunScreen();
  expectClearOfTheMenu("the player's page");
  showFriendsPage();
  expectClearOfTheMenu("the friends' page");
}

// The two smaller phones share the ratio 9:16, the third is taller at 6:13, and the tablet is 3:4.
INSTANTIATE_TEST_SUITE_P(Shapes, StripLayoutTest,
                         ::testing::Values(Shape{"Phone540x960", "Android", 540, 960},
                                           Shape{"Phone720x1280", "Android", 720, 1280},
                                           Shape{"Phone1080x2340", "Android", 1080, 2340},
                                           Shape{"Tablet1536x2048", "iPad7,5", 1536, 2048}),
                         shapeName);

// The bands outside the content area stay one dark colour whatever the screen holds.
class BandTest : public ShapeTest {
 protected:
  void SetUp() override {
    ShapeTest::SetUp();
    // The canvas is built on the booted engine, so the base SetUp has to come first; TearDown lets
    // go of the canvas before the fixture is destroyed.
    canvas_ = std::make_unique<engine::sdl::OffscreenCanvas>(engine());
    ASSERT_TRUE(canvas_->ok());
  }
  void TearDown() override { canvas_.reset(); }

  // Device pixels outside the content area that are not the band colour.
  int litBandPixels() {
    canvas_->draw();
    const engine::ContentArea& area = engine().contentArea();
    // The offset is in device pixels and the size in layout units: 320 units at 2 pixels per unit
    // reach 640 pixels from left.
    const float left = area.offset.x, top = area.offset.y;
    const float right = left + area.size.width * area.pixelsPerUnit;
    const float bottom = top + area.size.height * area.pixelsPerUnit;
    // The top left corner is the sample, which holds as long as the shape leaves a band there. The
    // sum rejects a bright corner: 40, 40 and 39 pass, 40 three times does not.
    const engine::Color band = canvas_->pixel(0, 0);
    EXPECT_LT(band.r + band.g + band.b, 120) << "the bands are dark";
    int lit = 0;
    for (int y = 0; y < canvas_->height(); ++y) {
      for (int x = 0; x < canvas_->width(); ++x) {
        // A strip two pixels wide along the area's edge counts as neither, as scaling may blend
        // colours there. With left at 100, inside starts at x 101 and outside ends at 98, so 99
        // and 100 are ignored.
        const bool inside = x >= left + 1 && x < right - 1 && y >= top + 1 && y < bottom - 1;
        if (inside) continue;
        const engine::Color c = canvas_->pixel(x, y);
        const bool outside = x < left - 1 || x >= right + 1 || y < top - 1 || y >= bottom + 1;
        if (outside && (c.r != band.r || c.g != band.g || c.b != band.b)) ++lit;
      }
    }
    return lit;
  }

  std::unique_ptr<engine::sdl::OffscreenCanvas> canvas_;
};

TEST_P(BandTest, NothingOfTheRunScreenShowsInTheBands) {
  enterRunScreen();
  step();
  EXPECT_EQ(litBandPixels(), 0) << "the strip's second page, the header or a background shows";
  showFriendsPage();
  EXPECT_EQ(litBandPixels(), 0) << "the strip's first page shows beside the second";
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandTest,
                         ::testing::Values(Shape{"Landscape1280x720", "Android", 1280, 720},
                                           Shape{"Tall1080x2340", "Android", 1080, 2340}),
                         shapeName);

}  // namespace
}  // namespace lumora::testing
