// Every screen gets its loading overlay from the game-screen base: the current one while it is
// shown, above all it built, and again after a visit to another screen.
#include "app/panel.hpp"
#include "fixture.hpp"

namespace lumora::testing {
namespace {

class GameScreenTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100";
    me().chaid = 3;
  }

  // Whether game.popupLoad is the topmost thing of the current screen's view.
  bool overlayOnTop() {
    engine::Screen* screen = engine().composer().currentScreen();
    Panel* load = game().popupLoad.get();
    if (!screen || !load) return false;
    const engine::Group& view = screen->view();
    return view.count() > 0 && view.childAt(view.count() - 1) == load;
  }
};

TEST_P(GameScreenTest, TheOverlayIsCurrentAndOnTopOnEveryShowing) {
  go(GetParam());
  ASSERT_EQ(currentScreen(), GetParam());
  EXPECT_TRUE(overlayOnTop()) << "first showing";
  EXPECT_EQ(game().popupLoad->id, "popupLoad");
  const std::string other = std::string(GetParam()) == "ranking" ? "donate" : "ranking";
  go(other);
  go(GetParam());
  EXPECT_TRUE(overlayOnTop()) << "showing again";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenTest,
                         ::testing::Values("home", "register", "register2", "register3",
                                           "register4", "register5", "selectcharacter", "selectrun",
                                           "playGame", "map", "viewFriend", "ranking", "donate"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumora::testing
