// The missions panel's replies, read into what the panel needs or refused whole.
#include <gtest/gtest.h>

#include "panels/run/mission_replies.hpp"

namespace lumora::mission {
namespace {

using nlohmann::json;

// Id and count are taken as JSON so that a case can pass a number, a text or null.
json record(json toolid, json require) {
  return {{"toolid", toolid},
          {"name", "ไหมขัดฟัน"},
          {"pic", "images/special/03.png"},
          {"require", require},
          {"request", "true"}};
}

TEST(MissionReplies, AMissionKeepsItsFirstThreeToolsWithIdsAsText) {
  const auto data =
      decodeMission({{"missionid", 12},
                     {"tool", {record(3, "2"), record("4", 1), record(5, 1), record(6, 1)}},
                     {"success", "false"}});
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->missionid, "12");
  // Four tools were sent and the last is dropped. Numbers and texts are read alike: missionid 12
  // becomes "12" and a require of "2" becomes 2.
  ASSERT_EQ(data->tools.size(), kRows);
  EXPECT_EQ(data->tools[0].toolid, "3");
  EXPECT_EQ(data->tools[0].require, 2);
  EXPECT_TRUE(data->tools[0].request);
  EXPECT_EQ(data->tools[2].toolid, "5");
  EXPECT_FALSE(data->success);
}

TEST(MissionReplies, AnIncompleteMissionIsRefusedWhole) {
  // In turn: no mission id, no tool list, a tool without an id, a count that is not a number, and
  // a tool that is not an object. One bad tool is enough to lose the mission.
  for (const json& reply : {json{{"tool", json::array()}}, json{{"missionid", "4"}},
                            json{{"missionid", "4"}, {"tool", {record(json(nullptr), 2)}}},
                            json{{"missionid", "4"}, {"tool", {record(3, "two")}}},
                            json{{"missionid", "4"}, {"tool", {"3"}}}}) {
    EXPECT_FALSE(decodeMission(reply).has_value()) << reply.dump();
  }
}

TEST(MissionReplies, AHandInIsCompleteRefusedOrUnreadable) {
  const auto done = decodeHandIn({{"status", "true"}, {"coin", "300"}});
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(done->complete);
  EXPECT_EQ(done->coin, 300);
  // A refusal is still a readable reply, unlike the last case, where a completed hand-in names no
  // coins and gives no value.
  const auto refused = decodeHandIn({{"status", "false"}, {"coin", 300}});
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->complete);
  EXPECT_FALSE(decodeHandIn({{"status", "true"}}).has_value());
}

}  // namespace
}  // namespace lumora::mission
