// Character selection: paging through the runners and storing the one on show.
#include "fixture.hpp"

namespace lumora::testing {
namespace {

const std::string kHost = "http://127.0.0.1:8080/";

class SelectCharacterTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100001";
    go("selectcharacter");
  }
  // The placeholder lets a missing picture fail the comparison instead of dereferencing null. The
  // cast relies on "character" naming an Image.
  std::string onShow() {
    engine::Node* n = find("character");
    return n ? static_cast<engine::Image*>(n)->file() : "<none>";
  }
  // The taps must be taken even at the ends of the row, where the arrow is drawn faint and the
  // picture stays the same.
  void press(const std::string& id, int times) {
    for (int i = 0; i < times; ++i)
      ASSERT_TRUE(tap(id)) << id << " press " << i + 1;
  }
};

TEST_F(SelectCharacterTest, PagesWithoutWrappingAndSendsTheRunnerOnShow) {
  // An arrow with no runner beyond it is drawn faint.
  auto faint = [&](const char* id) { return find(id)->alpha < 0.5f; };
  EXPECT_EQ(onShow(), "assets/cha1.png");
  EXPECT_TRUE(faint("backButton"));
  EXPECT_FALSE(faint("nextButton"));
  press("backButton", 1);
  EXPECT_EQ(onShow(), "assets/cha1.png");
  press("nextButton", 10);
  EXPECT_EQ(onShow(), "assets/cha11.png");
  EXPECT_FALSE(faint("backButton"));
  EXPECT_TRUE(faint("nextButton"));
  press("nextButton", 1);
  EXPECT_EQ(onShow(), "assets/cha11.png");
  // Four back from 11 gives 7 and one forward gives 8, the number the request must carry as chaid.
  press("backButton", 4);
  press("nextButton", 1);
  EXPECT_EQ(onShow(), "assets/cha8.png");
  // One picture on show, and the overlay still above it.
  const engine::Group& view = engine().composer().screen("selectcharacter")->view();
  EXPECT_EQ(view.children().back()->id, "popupLoad");

  ASSERT_TRUE(tap("chooseButton"));
  EXPECT_EQ(lastUrl(), kHost + "create-character.php?force&fbid=100001&chaid=8");
  EXPECT_EQ(me().chaid, 8);
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_FALSE(tap("nextButton")) << "the overlay takes taps while the request runs";
  reply("create-character.php", R"({"status":"true"})");
  step();
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(me().character, "true");
  EXPECT_EQ(currentScreen(), "selectrun");
}

TEST_F(SelectCharacterTest, ARefusalOrAFailureLeavesTheScreenUsable) {
  press("nextButton", 2);
  ASSERT_TRUE(tap("chooseButton"));
  reply("create-character.php", R"({"status":"false"})");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(me().character, "");
  // The tap on chooseButton stores the runner, here 1 + 2 = 3, and a refusal does not take it
  // back; character is left as it was.
  EXPECT_EQ(me().chaid, 3);

  press("nextButton", 1);
  ASSERT_TRUE(tap("chooseButton"));
  EXPECT_EQ(lastUrl(), kHost + "create-character.php?force&fbid=100001&chaid=4");
  failRequest("create-character.php");
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(currentScreen(), "selectcharacter");
  ASSERT_TRUE(tap("chooseButton"));
  // Three requests: the refused one, the failed one and this retry, which shows that a failure
  // frees the button.
  EXPECT_EQ(sentCount("create-character.php"), 3u);
}

TEST_F(SelectCharacterTest, ARebuiltScreenStartsFromTheRunnerLastShown) {
  press("nextButton", 4);
  go("selectrun");
  // Removing the screen after leaving it forces the next go to build a new one, so the picture
  // number 1 + 4 = 5 must come from state kept outside the screen.
  engine().composer().removeScreen("selectcharacter");
  go("selectcharacter");
  EXPECT_EQ(onShow(), "assets/cha5.png");
}

}  // namespace
}  // namespace lumora::testing
