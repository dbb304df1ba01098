/*
 * Checks the row of five buttons at the foot of the run screen: their pictures and places, when a
 * touch reaches the handler, how wide pictures are shrunk, and how the bar is switched off and
 * taken away. create() puts the bar into a parent group and also into the game's run.menu_game
 * entry, and remove() has to clear both. Where buttons are tapped, the handler notes each id in
 * pressed_, so its order is the order of the calls.
 */
#include <filesystem>
#include <fstream>

#include "fixture.hpp"
#include "screens/run/menu_bar.hpp"

namespace lumora::testing {
namespace {

using menu_bar::MenuBar;

// The menu bar on a bare layer, where the run screen puts it: centred, 20 above the bottom.
class MenuGameTest : public GameFixture {
 protected:
  MenuBar& menu(engine::Group& parent) {
    MenuBar& m =
        menu_bar::create(game(), parent, [this](const std::string& id) { pressed_.push_back(id); });
    m.setPosition(appData().xCo, appData().sHeight - 20);
    return m;
  }
  MenuBar& menu() { return menu(engine().stage().scene()); }

  // The id must name a button that is in the scene, since neither the lookup nor the type is
  // checked.
  engine::Button& button(const std::string& id) {
    return static_cast<engine::Button&>(*engine().stage().scene().find(id));
  }

  std::vector<std::string> pressed_;
};

const char* const kIds[] = {"btn_home", "btn_map", "btn_mission", "btn_bag", "btn_shop"};

TEST_F(MenuGameTest, FiveButtonsInOneRowCallTheHandlerOnReleaseAndOnCancel) {
  boot();
  menu();
  const float w = appData().sWidth;
  // The middles of five equal columns: on a width of 320 the centres are at 32, 96, 160, 224 and
  // 288.
  const float shares[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(kIds[i]);
    engine::Button& b = button(kIds[i]);
    // Drops "btn_", so btn_home leads to assets/home-button.png.
    const std::string name = std::string(kIds[i]).substr(4);
    EXPECT_EQ(b.pictures().normal, "assets/" + name + "-button.png");
    EXPECT_EQ(b.pictures().pressed, "assets/" + name + "-button2.png");
    EXPECT_FLOAT_EQ(b.worldBounds().centre().x, shares[i] * w);
    // The bar lies 20 above the bottom edge and the buttons' feet another 20 above the bar's
    // origin.
    EXPECT_FLOAT_EQ(b.worldBounds().bottom(), appData().sHeight - 20 - 20);
    EXPECT_TRUE(tap(kIds[i]));
  }
  EXPECT_EQ(pressed_, std::vector<std::string>(std::begin(kIds), std::end(kIds)));

  pressed_.clear();
  driver().touch("btn_map", engine::TouchPhase::Began);
  EXPECT_EQ(button("btn_map").picture(), "assets/map-button2.png");
  EXPECT_TRUE(pressed_.empty()) << "nothing happens on the press itself";
  // A cancelled touch counts like a release here: it calls the handler and brings the normal
  // picture back.
  driver().touch("btn_map", engine::TouchPhase::Cancelled);
  EXPECT_EQ(pressed_, std::vector<std::string>{"btn_map"});
  EXPECT_EQ(button("btn_map").picture(), "assets/map-button.png");
}

// Pictures of chosen widths in a resource folder of the test's own, on a 320-wide content area:
// a button wider than a fifth of it (64) is drawn at 0.55, any other at its own size.
TEST_F(MenuGameTest, ButtonWiderThanAFifthOfTheContentIsDrawnAt055) {
  const auto resources = dataDir_ / "resources";
  const auto picture = [&](const std::string& name, std::uint32_t w, std::uint32_t h) {
    // A PNG holds its width at byte 16 and its height at byte 20, each in four bytes with the
    // highest first. A width of 120 is therefore written as 0, 0, 0, 120. Only the size in the
    // header changes.
    std::string png = pngBytes();
    for (int i = 0; i < 4; ++i) {
      png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
      png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    // Opening a file for writing does not create its folders. The stream closes at the end of the
    // next statement, so the picture is complete before the bar asks for it.
    std::filesystem::create_directories((resources / name).parent_path());
    std::ofstream(resources / name, std::ios::binary) << png;
  };
  struct Case {
    const char* id;
    const char* file;
    std::uint32_t width;
    // The limit itself is tested from both sides: 64 is not wider than a fifth and keeps its size,
    // while 65 is drawn 35.75 wide.
    float scale;
  } cases[] = {{"btn_home", "assets/home-button.png", 120, 0.55f},
               {"btn_map", "assets/map-button.png", 60, 1},
               {"btn_mission", "assets/mission-button.png", 64, 1},
               {"btn_bag", "assets/bag-button.png", 65, 0.55f},
               {"btn_shop", "assets/shop-button.png", 30, 1}};
  for (const auto& c : cases)
    picture(c.file, c.width, 50);

  engine::Engine own({{}, resources, dataDir_ / "data"}, {});
  Settings settings;
  Game ownGame(own, settings, std::make_unique<GraphFacebook>(own.http(), settings.graph, ""));
  // The expected scales hold only for this width, so the test stops if it differs.
  ASSERT_EQ(ownGame.appData.sWidth, 320);
  menu_bar::create(ownGame, own.stage().scene(), nullptr);

  for (const auto& c : cases) {
    const auto* b = static_cast<const engine::Button*>(own.stage().scene().find(c.id));
    ASSERT_NE(b, nullptr) << c.id;
    // The width stays that of the picture; the shrinking is in the scale alone.
    EXPECT_FLOAT_EQ(b->width(), static_cast<float>(c.width)) << c.id;
    EXPECT_FLOAT_EQ(b->xScale, c.scale) << c.id << " " << c.width << " wide";
    EXPECT_FLOAT_EQ(b->yScale, c.scale) << c.id;
  }
  own.shutdown();
}

TEST_F(MenuGameTest, DisabledButtonsIgnoreTouchesUntilEnabled) {
  boot();
  menu();
  game().run.menu_game->disableButton();
  for (const char* id : kIds) {
    tap(id);
    EXPECT_FALSE(button(id).enabled()) << id;
    EXPECT_EQ(button(id).picture(), button(id).pictures().normal) << "keeps its look";
  }
  EXPECT_TRUE(pressed_.empty());

  game().run.menu_game->enableButton();
  for (const char* id : kIds)
    EXPECT_TRUE(tap(id)) << id;
  EXPECT_EQ(pressed_.size(), 5u);
}

TEST_F(MenuGameTest, RemoveTwiceRemovesOnceEvenFromItsOwnButton) {
  boot();
  // A group of its own, so that a count of 0 means the bar has gone.
  engine::Group& layer = engine().display().group(engine().stage().scene());
  MenuBar& m = menu(layer);
  m.remove();
  // The second call still goes through m, so the bar has to outlive its first removal.
  m.remove();
  EXPECT_EQ(layer.count(), 0u);
  step();
  EXPECT_FALSE(game().run.menu_game) << "the table entry goes with the bar";

  // The home button's handler takes the bar away while the bar is handling the touch.
  MenuBar& again = menu_bar::create(game(), layer, [this](const std::string& id) {
    pressed_.push_back(id);
    if (auto* ops = game().run.menu_game.get()) ops->remove();
    // The entry is looked up again because the first removal may already have cleared it.
    if (auto* ops = game().run.menu_game.get()) ops->remove();
  });
  again.setPosition(appData().xCo, appData().sHeight - 20);
  EXPECT_TRUE(tap("btn_home"));
  EXPECT_EQ(pressed_, std::vector<std::string>{"btn_home"});
  EXPECT_EQ(layer.count(), 0u);
  EXPECT_FALSE(game().run.menu_game);
  step();
}

}  // namespace
}  // namespace lumora::testing
