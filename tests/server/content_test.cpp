/*
 * Checks the content loader from both sides. The shipped file must load, and its counts, links and
 * texts must agree with each other. Then each fault case parses that file into a JSON value of its
 * own, spoils one thing in it, serialises it and hands it to the parser, which must throw a
 * ContentError whose message contains the expected text. The last test covers timestamp parsing by
 * itself.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "content/content.hpp"

namespace lumora::server {
namespace {

// Reads the file anew on each call, so a case can spoil its copy without touching the next one's.
// If the file can't be opened, the parse of the empty stream throws and the test fails.
nlohmann::json shippedContent() {
  std::ifstream in(LUMORA_CONTENT_FILE);
  return nlohmann::json::parse(in);
}

// Holds facts of the shipped data, so a change to the content file that moves these counts or ids
// needs a change here too.
TEST(Content, TheShippedFileChecksOut) {
  const Content c = Content::load(LUMORA_CONTENT_FILE);
  EXPECT_EQ(c.provinces().size(), 77u);
  // The zones' first provinces are the starting provinces the app sends.
  const int starts[] = {1, 21, 37, 57, 64};
  // The sizes add up to the province count: 20 + 16 + 20 + 7 + 14 = 77.
  const std::size_t sizes[] = {20, 16, 20, 7, 14};
  for (int z = 1; z <= 5; ++z) {
    // Ends the test on a missing zone, because the next lines dereference the pointer.
    ASSERT_NE(c.zone(z), nullptr);
    EXPECT_EQ(c.zone(z)->route.front(), starts[z - 1]);
    EXPECT_EQ(c.zone(z)->route.size(), sizes[z - 1]);
  }
  EXPECT_EQ(c.province(7)->zone, 1);
  EXPECT_EQ(c.province(64)->zone, 5);
  // Every province has its slogan quiz and a knowledge card; a royal project only where one is.
  for (const auto& [id, p] : c.provinces()) {
    // The id is streamed into the message, since a failure inside the loop wouldn't otherwise tell
    // which province it was.
    EXPECT_TRUE(p.slogan.has_value()) << id;
    EXPECT_NE(c.knowledge(p.knowledge), nullptr) << id;
  }
  EXPECT_TRUE(c.province(2)->royal.has_value());
  EXPECT_FALSE(c.province(4)->royal.has_value());
  EXPECT_EQ(c.tool(9)->pic, "images/special/09.png");
  // Every mission is its province's, of one to three tools from the catalogue.
  for (const auto& [id, p] : c.provinces()) {
    // A mission carries the id of its province, so the two numbers are interchangeable as keys.
    EXPECT_EQ(p.mission.id, id);
    EXPECT_GE(p.mission.tools.size(), 1u) << id;
    EXPECT_LE(p.mission.tools.size(), 3u) << id;
    for (const MissionTool& t : p.mission.tools)
      EXPECT_NE(c.tool(t.toolid), nullptr) << id;
  }
  EXPECT_GT(c.tool(9)->boostKmh, 0);
  // A notification's message follows its sender's name, so it opens with a space.
  for (const char* kind : {"1", "2", "3"})
    EXPECT_EQ(c.notice(kind).front(), ' ') << kind;
  EXPECT_EQ(c.notice("4"), "");
}

// One way to break the content. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct Fault {
  const char* name;
  // Edits the document in place. The lambdas below take auto&, which becomes nlohmann::json& when
  // called through this type.
  std::function<void(nlohmann::json&)> spoil;
  // Matched as a substring, so an entry may give just the part of the message that locates the
  // fault.
  const char* named;  // what the message must name
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Fault& c, std::ostream* os) {
  *os << c.name;
}

class ContentFaultTest : public ::testing::TestWithParam<Fault> {};

// Three outcomes: no exception reaches FAIL, a ContentError has its message checked, and an
// exception of another type escapes the catch and fails the test as well.
TEST_P(ContentFaultTest, IsRefusedNamingTheEntry) {
  auto j = shippedContent();
  GetParam().spoil(j);
  try {
    Content::parse(j.dump());
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
  }
}

// Numbers in square brackets are positions from 0, while the id beside them is read after the
// edit. RepeatedProvince gives the fourth entry id 3, so the message must say "provinces[3] (id
// 3)". Likewise erase(76) drops the last of 77 provinces. A new case must break one rule at a
// time, or another check may answer first with a different message.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaultTest,
    ::testing::Values(
        Fault{"RepeatedProvince", [](auto& j) { j["provinces"][3]["id"] = 3; },
              "provinces[3] (id 3)"},
        Fault{"MissingProvince", [](auto& j) { j["provinces"].erase(76); }, "77 provinces"},
        Fault{"ShortStretchList", [](auto& j) { j["zones"][1]["stretch_km"].erase(0); },
              "zones[1] (id 2)"},
        Fault{"NegativeStretch", [](auto& j) { j["zones"][0]["stretch_km"][4] = -5; },
              "stretch_km[4]"},
        Fault{"ProvinceOnTwoRoutes", [](auto& j) { j["zones"][4]["route"][0] = 1; }, "province 1"},
        Fault{"LinkNotWeb", [](auto& j) { j["provinces"][0]["royal"]["link"] = "javascript:x"; },
              "provinces[0] (id 1) royal"},
        Fault{"RightAnswerThree", [](auto& j) { j["provinces"][5]["slogan"]["right"] = 3; },
              "provinces[5] (id 6) slogan"},
        Fault{"UnknownCard", [](auto& j) { j["provinces"][2]["knowledge"] = "nope"; },
              "knowledge card nope"},
        Fault{"ProvinceWithoutCard", [](auto& j) { j["provinces"][2].erase("knowledge"); },
              "provinces[2] (id 3)"},
        Fault{"ProvinceWithoutSlogan", [](auto& j) { j["provinces"][8].erase("slogan"); },
              "provinces[8] (id 9)"},
        Fault{"SloganWithoutGap",
              [](auto& j) { j["provinces"][4]["slogan"]["question"] = "เขาวังคู่บ้าน"; },
              "provinces[4] (id 5) slogan"},
        Fault{"SloganWithTwoGaps",
              [](auto& j) { j["provinces"][4]["slogan"]["question"] = "...... และ ......"; },
              "provinces[4] (id 5) slogan"},
        Fault{"AnswerHoldsTheGap",
              [](auto& j) { j["provinces"][4]["slogan"]["answer1"] = "......"; },
              "provinces[4] (id 5) slogan"},
        Fault{"SameAnswersTwice",
              [](auto& j) {
                // Must be a reference: with a plain auto the edit would go to a copy and the
                // document would stay valid.
                auto& quiz = j["provinces"][0]["royal"]["quiz"];
                quiz["answer2"] = quiz["answer1"];
              },
              "provinces[0] (id 1) royal quiz"},
        Fault{"CardTwiceOnARoute",
              [](auto& j) { j["provinces"][5]["knowledge"] = j["provinces"][0]["knowledge"]; },
              "repeats knowledge card"},
        Fault{"PrizeOfUnknownTool",
              [](auto& j) {
                // A braced list of pairs that start with a string becomes a JSON object, here one
                // prize naming a tool id the catalogue lacks.
                j["blink_prizes"][0] = {{"tool", 77}, {"num", 1}};
              },
              "blink_prizes[0]"},
        // Tools 1 and 2 swapped: the shop would show tool 2 as picture 1_1, the bag as 2_1.
        Fault{"ToolsOutOfTheirPicturePlaces",
              [](auto& j) { std::swap(j["tools"][0], j["tools"][1]); }, "tools (id 2)"},
        Fault{"ItemWithoutBoost", [](auto& j) { j["tools"][8].erase("boost_kmh"); },
              "tools[8] (id 9)"},
        Fault{"CampaignBackwards",
              [](auto& j) { j["campaign"]["end"] = "2020-01-01T00:00:00+07:00"; }, "campaign"},
        Fault{"FourDailyPrizes", [](auto& j) { j["daily_prizes"].erase(0); }, "daily_prizes"},
        Fault{"DailyPrizeOfCoinsAndTool",
              [](auto& j) {
                // A daily prize is either coins or a tool. This one has both, and the next case
                // has neither.
                j["daily_prizes"][2] = {{"coins", 10}, {"tool", 1}, {"num", 1}};
              },
              "daily_prizes[2]"},
        Fault{"DailyPrizeOfNothing",
              [](auto& j) {
                j["daily_prizes"][1] = {{"num", 1}};
              },
              "daily_prizes[1]"},
        Fault{"WeighedDailyPrize", [](auto& j) { j["daily_prizes"][4]["weight"] = 2; },
              "daily_prizes[4]"},
        Fault{"TenRunners", [](auto& j) { j["characters"].erase(10); }, "eleven runners"},
        Fault{"RunnersOutOfOrder", [](auto& j) { j["characters"][2]["id"] = 4; },
              "characters[2] (id 4)"},
        Fault{"NamelessRunner", [](auto& j) { j["characters"][0]["name"] = ""; },
              "characters[0] (id 1)"},
        Fault{"ProvinceWithoutMission", [](auto& j) { j["missions"].erase(10); }, "missions"},
        Fault{"MissionTwice", [](auto& j) { j["missions"][10]["province"] = 10; },
              "missions[10] (province 10)"},
        Fault{"MissionOfUnknownTool", [](auto& j) { j["missions"][0]["tools"][1]["tool"] = 77; },
              "missions[0] (province 1) tools[1]"},
        Fault{"MissionRepeatsATool",
              [](auto& j) {
                // Of two equal tools the later one is reported, hence tools[1] in the expected
                // text.
                auto& tools = j["missions"][0]["tools"];
                tools[1]["tool"] = tools[0]["tool"];
              },
              "missions[0] (province 1) tools[1]"},
        Fault{"MissionOfFourTools",
              [](auto& j) {
                // Relies on the first mission listing three tools already, so that this one is the
                // fourth.
                j["missions"][0]["tools"].push_back({{"tool", 12}, {"require", 1}});
              },
              "missions[0] (province 1)"},
        Fault{"MissionOfNoTool",
              [](auto& j) { j["missions"][3]["tools"] = nlohmann::json::array(); },
              "missions[3] (province 4)"},
        Fault{"MissionNeedsNone", [](auto& j) { j["missions"][2]["tools"][0]["require"] = 0; },
              "missions[2] (province 3) tools[0]"},
        Fault{"NoNotices", [](auto& j) { j.erase("notices"); }, "notices"},
        Fault{"NoticeKindMissing", [](auto& j) { j["notices"].erase("3"); }, "notices"},
        Fault{"EmptyNotice", [](auto& j) { j["notices"]["2"] = ""; }, "notices"},
        Fault{"NoticeOfAnUnknownField", [](auto& j) { j["notices"]["3"] = " ส่ง{name}"; },
              "notices[\"3\"]"},
        Fault{"WaterNoticeNamesATool", [](auto& j) { j["notices"]["1"] = " ส่ง{tool}"; },
              "notices[\"1\"]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Results are milliseconds since the Unix epoch in UTC. 07:00 at +07:00 is midnight UTC, hence 0,
// and 10:00 at +07:00 is 03:00 UTC.
TEST(Content, TimestampsReadTheirOffset) {
  EXPECT_EQ(parseTimestamp("1970-01-01T07:00:00+07:00"), 0);
  EXPECT_EQ(parseTimestamp("2027-03-01T10:00:00+07:00"), 1803870000000);
  // Neither a T nor an offset: the text is refused with nullopt instead of being read in some
  // default zone.
  EXPECT_EQ(parseTimestamp("2027-03-01 10:00:00"), std::nullopt);
}

}  // namespace
}  // namespace lumora::server
