// The ranking screen: the own place, the top ten and their pictures, type by type.
#include "fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// Tests append the type, "1" to "3", and compare the whole address, so the fbid here has to match
// the one set in SetUp.
const std::string kRanking = "http://127.0.0.1:8080/ranking.php?force&fbid=100001&type=";

// num is JSON so that a test can send the place as a number or as a string. Entry ids are the
// prefix followed by the position: "2000" and 1 give 20001, the id the picture requests are
// matched by.
json rankingReply(const json& num, int entries, const std::string& idPrefix = "2000") {
  json rank = json::array();
  for (int i = 1; i <= entries; ++i)
    rank.push_back(
        {{"friendid", idPrefix + std::to_string(i)}, {"name", "นักวิ่ง " + std::to_string(i)}});
  return {{"me", {{"num", num}}}, {"rank", rank}};
}

class RankingTest : public GameFixture {
 protected:
  // Entering the screen sends the request for type 1 at once, so each test starts with that
  // request still waiting for its reply.
  void SetUp() override {
    boot();
    me().fbid = "100001";
    go("ranking");
  }
  engine::Group& rows() { return *dynamic_cast<engine::Group*>(find("rankingRows")); }
  // The row ids shown, top down.
  std::vector<std::string> rowIds() {
    std::vector<std::string> ids;
    // Looks past the ten rows allowed, so that an eleventh or twelfth row from a longer reply
    // would be noticed.
    for (int n = 1; n <= 12; ++n) {
      if (rows().find("rankRow" + std::to_string(n))) ids.push_back("rankRow" + std::to_string(n));
    }
    return ids;
  }
  // Gives 0 for a row without a picture, but also when the row or its picture slot does not exist.
  std::size_t picturesIn(const std::string& row) {
    auto* r = dynamic_cast<engine::Group*>(rows().find(row));
    auto* slot = r ? dynamic_cast<engine::Group*>(r->find("rankPicture")) : nullptr;
    return slot ? slot->children().size() : 0;
  }
  std::string place() { return dynamic_cast<engine::Text*>(find("rankingPlace"))->text(); }
};

// The tab of the ranking on view is marked once its list is in; every row's name keeps to its
// row, and the back button keeps below the last one.
TEST_F(RankingTest, TheChosenTabIsMarkedAndTheListStandsClear) {
  reply("ranking.php", rankingReply(7, 10).dump());
  auto tabScale = [&](int type) { return find("type" + std::to_string(type))->xScale; };
  const engine::Node* mark = find("rankingTabMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->shown());
  EXPECT_GT(tabScale(1), tabScale(2));
  EXPECT_NEAR(mark->worldBounds().centre().x, find("type1")->worldBounds().centre().x, 0.01);

  ASSERT_TRUE(tap("type3"));
  EXPECT_GT(tabScale(1), tabScale(3)) << "the mark moves with the list, not before it";
  reply("ranking.php", rankingReply(7, 10).dump());
  EXPECT_GT(tabScale(3), tabScale(1));
  // Equal scales show that the tab marked before went back to the plain size.
  EXPECT_FLOAT_EQ(tabScale(1), tabScale(2));
  EXPECT_NEAR(mark->worldBounds().centre().x, find("type3")->worldBounds().centre().x, 0.01);

  float lastBottom = 0;
  for (int n = 1; n <= 10; ++n) {
    auto* row = dynamic_cast<engine::Group*>(rows().find("rankRow" + std::to_string(n)));
    ASSERT_NE(row, nullptr);
    // The name is taken to be the row's last child, so adding a child after it would change what
    // is measured here.
    const engine::Rect name = row->children().back()->worldBounds();
    EXPECT_LE(name.height, 30) << "row " << n << " is taller than its place";
    // The first row has none above it. The 0.01 allows for rounding where two rows touch.
    if (n > 1) {
      EXPECT_GE(name.y + 0.01, lastBottom) << "row " << n << " rises into the one above";
    }
    lastBottom = name.bottom();
  }
  EXPECT_GE(find("backButton")->worldBounds().y, lastBottom);
}

TEST_F(RankingTest, ThreeEntriesFillThreeRowsAndTheSameTypeReloadsWithoutDuplicates) {
  EXPECT_EQ(lastUrl(), kRanking + "1");
  EXPECT_TRUE(shown("popupLoad"));
  reply("ranking.php", rankingReply(7, 3).dump());
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(place(), "7");
  EXPECT_EQ(rowIds(), (std::vector<std::string>{"rankRow1", "rankRow2", "rankRow3"}));
  reply("20001/picture", pngBytes());
  EXPECT_EQ(picturesIn("rankRow1"), 1u);

  // Choosing the type already on view has to load again rather than be ignored.
  ASSERT_TRUE(tap("type1"));
  EXPECT_EQ(lastUrl(), kRanking + "1");
  // Twelve entries for ten rows, and the place as a string this time. The first entry is again
  // 20001, whose picture has already been shown, yet the new row starts empty.
  reply("ranking.php", rankingReply("12", 12).dump());
  EXPECT_EQ(place(), "12");
  EXPECT_EQ(rowIds().size(), 10u) << "the first ten only";
  EXPECT_EQ(picturesIn("rankRow1"), 0u) << "the new row waits for its own picture";
  // A load's rows share one group under rankingRows; a second child would mean that the earlier
  // list was still there.
  EXPECT_EQ(rows().children().size(), 1u) << "one load's rows at a time";
  reply("20001/picture", pngBytes());
  EXPECT_EQ(picturesIn("rankRow1"), 1u);
}

TEST_F(RankingTest, AnEmptyListStillShowsTheOwnPlaceAndABadReplyKeepsTheRows) {
  reply("ranking.php", rankingReply(2, 2).dump());
  ASSERT_TRUE(tap("type3"));
  EXPECT_EQ(lastUrl(), kRanking + "3");
  // A valid but empty list does clear the two rows, unlike the unreadable replies further down.
  reply("ranking.php", rankingReply(1, 0).dump());
  EXPECT_EQ(place(), "1");
  EXPECT_TRUE(rowIds().empty());

  ASSERT_TRUE(tap("type2"));
  reply("ranking.php", rankingReply(5, 2).dump());
  // The first reply is valid JSON but lacks "me", the second is no JSON at all. Both must close
  // the loading panel and leave place 5 and its two rows alone.
  for (const char* bad : {R"({"rank":[]})", "not json"}) {
    ASSERT_TRUE(tap("type2"));
    reply("ranking.php", bad);
    EXPECT_FALSE(shown("popupLoad"));
    EXPECT_EQ(place(), "5");
    EXPECT_EQ(rowIds().size(), 2u);
  }
  ASSERT_TRUE(tap("type1"));
  // A request that fails outright keeps the rows just as a bad reply does.
  failRequest("ranking.php");
  EXPECT_EQ(rowIds().size(), 2u);
}

TEST_F(RankingTest, ALatePictureOfAnEarlierTypeStaysOffTheNewRows) {
  reply("ranking.php", rankingReply(3, 1, "3000").dump());
  ASSERT_TRUE(pending("30001/picture"));
  ASSERT_TRUE(tap("type2"));
  reply("ranking.php", rankingReply(9, 1, "4000").dump());
  // Both lists have a rankRow1, so the row's id cannot tell them apart: the picture of 30001
  // belongs to the replaced row and must not land in the one made for 40001.
  net().respond("30001/picture", pngBytes());
  step();
  EXPECT_EQ(picturesIn("rankRow1"), 0u);
  reply("40001/picture", pngBytes());
  EXPECT_EQ(picturesIn("rankRow1"), 1u);
}

TEST_F(RankingTest, TheTypeChosenLastIsLoadedWhenTheScreenIsBuiltAgain) {
  reply("ranking.php", rankingReply(3, 0).dump());
  ASSERT_TRUE(tap("type3"));
  reply("ranking.php", rankingReply(3, 0).dump());
  ASSERT_TRUE(tap("backButton"));
  step();
  EXPECT_EQ(currentScreen(), "home");
  // With the old screen removed, going there builds a new one, so type 3 can only come from
  // something that outlived the screen.
  engine().composer().removeScreen("ranking");
  go("ranking");
  EXPECT_EQ(lastUrl(), kRanking + "3");
}

}  // namespace
}  // namespace lumora::testing
