/*
 * Calls three friend-help functions directly with plain values, with no server or database
 * involved: the water level after a gift, the answer to a tool request, and the filling in of a
 * message template.
 */
#include <gtest/gtest.h>

#include "game/friend_help.hpp"

namespace lumora::server {
namespace {

// The sum is cut at 100, so 95 + 10 gives 100 rather than 105, while 33.5 + 10 keeps its fraction
// as 43.5.
TEST(FriendHelpRules, AGiftOfWaterNeverFillsPastOneHundred) {
  struct Case {
    double water;
    int gift;
    double after;
  } cases[] = {{40, 10, 50}, {95, 10, 100}, {100, 10, 100}, {0, 10, 10}, {33.5, 10, 43.5}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(waterAfterGift(c.water, c.gift), c.after) << c.water;
}

TEST(FriendHelpRules, ARequestIsServedOnceAndOnlyWithTheWholeCount) {
  struct Case {
    const char* name;
    bool served;
    std::int64_t held, asked;
    ToolAnswer answer;
  } cases[] = {
      {"holds exactly enough", false, 3, 3, ToolAnswer::Send},
      {"holds more", false, 5, 3, ToolAnswer::Send},
      {"one short", false, 2, 3, ToolAnswer::TooFew},
      {"holds none", false, 0, 1, ToolAnswer::TooFew},
      // Served first by another friend, whatever this one holds.
      {"served, enough held", true, 5, 3, ToolAnswer::Served},
      {"served, too few held", true, 0, 3, ToolAnswer::Served},
  };
  // The served flag outranks the count: 5 held for 3 asked gives Send while unserved, but Served
  // afterwards.
  for (const auto& c : cases)
    EXPECT_EQ(answerToolRequest(c.served, c.held, c.asked), c.answer) << c.name;
}

TEST(FriendHelpRules, AMessageNamesItsToolAndCount) {
  EXPECT_EQ(noticeMessage(" ส่ง{tool} {num} ชิ้น", "ไหมขัดฟัน", 2), " ส่งไหมขัดฟัน 2 ชิ้น");
  // A field may appear more than once, and each occurrence is filled in.
  EXPECT_EQ(noticeMessage(" {num} + {num}", "", 10), " 10 + 10");
  EXPECT_EQ(noticeMessage(" ส่งน้ำมาให้คุณ", "", 10), " ส่งน้ำมาให้คุณ");
  // A tool whose name holds a field is not filled in again.
  EXPECT_EQ(noticeMessage("{tool} {num}", "{num}", 3), "{num} 3");
}

}  // namespace
}  // namespace lumora::server
