// The province map as the player sees it: the zone's picture, a flag on each province run
// through, the figure on the current one, and the way back to the run screen.
#include <cmath>

#include "fixture.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

const std::string kHost = "http://127.0.0.1:8080/";

// One picture of the flag layer, measured from the screen centre so that the expected numbers do
// not depend on the size of the content area.
struct Placed {
  std::string picture;
  float dx, dy, scale;  // offset from the screen centre
  // Offsets must match exactly; only the scale has a tolerance, of less than 1e-4.
  bool operator==(const Placed& o) const {
    return picture == o.picture && dx == o.dx && dy == o.dy && std::fabs(scale - o.scale) < 1e-4f;
  }
};
void PrintTo(const Placed& p, std::ostream* os) {
  *os << p.picture << " at (" << p.dx << ", " << p.dy << ") x" << p.scale;
}

// Ids go out as text, so ranOf({12, 42}) gives ["12","42"].
json ranOf(std::initializer_list<int> ids) {
  json ran = json::array();
  for (int id : ids)
    ran.push_back(std::to_string(id));
  return ran;
}

class MapTest : public GameFixture {
 protected:
  void SetUp() override { boot(); }

  // The player's fields are set before the screen opens because opening it sends the request, with
  // fbid and zoneid in the address. The provinceid decides where the figure stands and chaid which
  // figure it is: 4 gives minicha4.png.
  void open(int zoneid, int provinceid, int chaid = 4) {
    me().fbid = "100";
    me().zoneid = zoneid;
    me().provinceid = provinceid;
    me().chaid = chaid;
    go("map");
  }
  void answer(const json& ran) {
    reply("load-province.php", json{{"status", "true"}, {"ran", ran}}.dump());
  }
  engine::Group& view() { return engine().composer().screen("map")->view(); }
  // What the flag layer holds, bottom to top, each at the marker it stands on (its feet 2 units
  // below the marker's centre); empty when there is no layer.
  std::vector<Placed> placed() {
    std::vector<Placed> out;
    // The cast gives null for a missing layer as well as for an object of another type, and both
    // count as no flags.
    auto* layer = dynamic_cast<engine::Group*>(view().find("mapFlags"));
    if (!layer) return out;
    for (const auto& child : layer->children()) {
      const auto* image = dynamic_cast<const engine::Image*>(child.get());
      if (!image) continue;
      const engine::Rect b = image->boundsInParent();
      // Works back from the picture's feet to its marker. A flag whose bottom edge is 65 above the
      // screen centre has dy -65 - 2 = -67.
      out.push_back({image->file(), b.centre().x - appData().xCo, b.bottom() - 2 - appData().yCo,
                     image->xScale});
    }
    return out;
  }
  // Only pictures that are direct children of the view are listed. The flags sit inside a layer of
  // their own and do not show up here.
  std::vector<std::string> viewPictures() {
    std::vector<std::string> out;
    for (const auto& child : view().children()) {
      if (const auto* image = dynamic_cast<const engine::Image*>(child.get()))
        out.push_back(image->file());
    }
    return out;
  }
};

TEST_F(MapTest, AtTheFirstProvinceOnlyTheFigureStandsThere) {
  open(3, 37);
  EXPECT_EQ(lastUrl(), kHost + "load-province.php?force&fbid=100&zoneid=3");
  EXPECT_TRUE(shown("popupLoad"));
  EXPECT_EQ(viewPictures(), std::vector<std::string>{"assets/maps-bg3.jpg"});
  auto* back = dynamic_cast<engine::Button*>(find("gobackButton"));
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->xScale, 0.435f);
  EXPECT_FLOAT_EQ(back->y, appData().yCo + 215);

  answer(json::array());
  EXPECT_FALSE(shown("popupLoad"));
  EXPECT_EQ(placed(), (std::vector<Placed>{{"assets/minicha4.png", -70, -20, 0.5f}}));
}

TEST_F(MapTest, AllTwentyProvincesOfZoneOneCarryAFlagUnderTheFigure) {
  open(1, 7, 11);
  answer(ranOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  const auto p = placed();
  // Twenty flags and the figure. The flags follow the order of the list, so p[6] is province 7,
  // the current one, and the figure drawn last stands on the same marker.
  ASSERT_EQ(p.size(), 21u);
  EXPECT_EQ(p[0], (Placed{"assets/flag.png", 40, -67, 0.3f}));
  EXPECT_EQ(p[6], (Placed{"assets/flag.png", -85, -55, 0.3f}));
  EXPECT_EQ(p[19], (Placed{"assets/flag.png", 87, -48, 0.3f}));
  EXPECT_EQ(p.back(), (Placed{"assets/minicha11.png", -85, -55, 0.5f}));
  // The overlay stays above the flags that came after it.
  EXPECT_EQ(view().children().back()->id, "popupLoad");
}

TEST_F(MapTest, EachZoneDrawsOnlyItsOwnProvincesAtItsFlagScale) {
  // Each case gives the zone, the current province, the list from the server and the pictures
  // expected. In zone 2 the entries "0" and "x" are skipped, "34" and the plain number 21 both get
  // a flag, and province 99 has no marker, so no figure is drawn. In zone 4 neither the list nor
  // the current province belongs to the map, so the layer stays empty.
  struct Case {
    int zoneid, provinceid;
    json ran;
    std::vector<Placed> expected;
  } cases[] = {
      // 12 and 42 share an offset on different maps; each shows only on its own.
      {1,
       12,
       ranOf({12, 42}),
       {{"assets/flag.png", 25, -130, 0.3f}, {"assets/minicha4.png", 25, -130, 0.5f}}},
      {3,
       42,
       ranOf({12, 42}),
       {{"assets/flag.png", 25, -130, 0.2f}, {"assets/minicha4.png", 25, -130, 0.5f}}},
      {2,
       99,
       json{"34", "0", "x", 21},
       {{"assets/flag.png", 15, -55, 0.3f}, {"assets/flag.png", -70, -70, 0.3f}}},
      {4, 12, ranOf({12, 42}), {}},
      {5,
       77,
       ranOf({64}),
       {{"assets/flag.png", -80, -42, 0.2f}, {"assets/minicha4.png", -55, -140, 0.5f}}},
      {7, 12, ranOf({12}), {}},  // a zone the game does not have
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("zone " + std::to_string(c.zoneid));
    open(c.zoneid, c.provinceid);
    answer(c.ran);
    EXPECT_EQ(placed(), c.expected);
    // Leaving the map makes the next case a new opening with a request of its own.
    go("playGame");
  }
}

TEST_F(MapTest, AFailedLoadLeavesThePictureAndAWorkingWayBack) {
  // An empty body stands for a request that fails on the way. The refused reply does carry a
  // usable list, which must be ignored because of its status; the last two say "true" but have no
  // list to read.
  const std::pair<const char*, std::string> failures[] = {
      {"transport", ""},
      {"refused", R"({"status":"false","ran":["37"]})"},
      {"not JSON", "<html>"},
      {"no list", R"({"status":"true"})"},
      {"list not a list", R"({"status":"true","ran":"37"})"},
  };
  for (const auto& [name, body] : failures) {
    SCOPED_TRACE(name);
    me().fbid = "100";
    // Sound 3 is started again in each pass because going back ends it and leaves only 2.
    appData().playsound(3);
    open(3, 37);
    if (body.empty()) {
      failRequest("load-province.php");
    } else {
      reply("load-province.php", body);
    }
    EXPECT_FALSE(shown("popupLoad"));
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(viewPictures(), std::vector<std::string>{"assets/maps-bg3.jpg"});
    ASSERT_TRUE(tap("gobackButton"));
    step();
    EXPECT_EQ(currentScreen(), "playGame");
    EXPECT_EQ(appData().playing(), std::vector<int>{2});
  }
}

TEST_F(MapTest, TheWayBackWaitsForTheListAndTwoTapsGoBackOnce) {
  appData().playsound(3);
  open(1, 4);
  // The overlay takes the tap while the list is on its way.
  EXPECT_FALSE(tap("gobackButton"));
  step();
  EXPECT_EQ(currentScreen(), "map");
  answer(ranOf({1, 2, 3}));
  ASSERT_TRUE(tap("gobackButton"));
  // The second tap comes before the next step, while the button can still be hit.
  ASSERT_TRUE(tap("gobackButton"));
  step();
  EXPECT_EQ(currentScreen(), "playGame");
  EXPECT_EQ(appData().playing(), std::vector<int>{2});
  // Opening the run screen asks for this data, so one request means that the screen was opened
  // once.
  EXPECT_EQ(sentCount("load-my-data.php"), 1u);
}

TEST_F(MapTest, EveryOpeningAsksAgainAndShowsTheNewList) {
  open(1, 4);
  answer(ranOf({1, 2, 3}));
  // Three flags and the figure.
  EXPECT_EQ(placed().size(), 4u);
  go("playGame");
  // The figure has to follow the new province: with four flags it comes fifth, on the marker of
  // province 5.
  me().provinceid = 5;
  go("map");
  EXPECT_EQ(sentCount("load-province.php"), 2u);
  EXPECT_TRUE(placed().empty()) << "the old flags went with the last opening";
  answer(ranOf({1, 2, 3, 4}));
  const auto p = placed();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(p.back(), (Placed{"assets/minicha4.png", -42, 82, 0.5f}));
}

}  // namespace
}  // namespace lumora::testing
