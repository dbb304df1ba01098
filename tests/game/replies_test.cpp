// The reply decoders on their own: each reads what its handler needs and gives nothing for a
// reply that lacks any of it, so the handler changes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "app/me_now.hpp"
#include "fixture.hpp"
#include "panels/run/bag_replies.hpp"
#include "panels/run/daily_replies.hpp"
#include "panels/run/mission_replies.hpp"
#include "panels/run/notification_replies.hpp"
#include "panels/run/reward_reply.hpp"
#include "panels/run/select_friends_replies.hpp"
#include "panels/run/shop_replies.hpp"
#include "screens/donation/donate_replies.hpp"
#include "screens/friends/friend_data.hpp"
#include "screens/onboarding/onboarding_replies.hpp"
#include "screens/ranking/ranking_replies.hpp"
#include "screens/run/map_replies.hpp"
#include "screens/run/run_data.hpp"
#include "screens/run/run_replies.hpp"
#include "screens/title/title_replies.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// What a reply whose status is "false" decodes to: nothing, or (for the replies whose refusal
// the handler shows: a gift sent already, too few tools) a value that says it was refused.
enum class FalseStatus { GivesNothing, GivesARefusal };

// One row of the table below: a decoder, a reply it must accept, and one key it cannot do without.
// A decoder that needs more than one key gets a row for each, as decodeDrink does for "speed" and
// for "water". The name ends up in the test's name, so two rows may not share one.
struct Refusal {
  const char* name;
  // Reduced to yes or no, so that decoders with different result types fit in one table.
  std::function<bool(const json&)> decodes;
  json complete;
  const char* missing;  // a key whose absence must refuse the reply
  // Rows that leave this out expect nothing from a status of "false".
  FalseStatus falseStatus = FalseStatus::GivesNothing;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails,
// in place of a dump of the struct's bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state of its own; it exists to hand a row to the test body.
class Decoders : public ::testing::TestWithParam<Refusal> {};

// Takes a row through its variants. For "checkin", {"status":"true","coin":"5"} must decode, the
// same without "coin" must not, and {"status":"false","coin":"5"} must not either.
TEST_P(Decoders, ReadACompleteReplyAndRefuseOneMissingAKeyOrNotDone) {
  const Refusal& c = GetParam();
  // Without this check a decoder that turned everything down would pass the next one.
  EXPECT_TRUE(c.decodes(c.complete));
  // The parameter is const and shared by the checks below, so the key is taken out of a copy.
  json without = c.complete;
  without.erase(c.missing);
  EXPECT_FALSE(c.decodes(without)) << "without " << c.missing;
  // Asked of the complete reply, so a row whose required key is "status" itself still gets this
  // step. Replies that have no status, such as {"num":3} for "rank", skip it.
  if (c.complete.contains("status")) {
    json refused = c.complete;
    refused["status"] = "false";
    // The other fields stay in place here, so the changed status is the one thing that can make
    // the decoder give nothing.
    if (c.falseStatus == FalseStatus::GivesNothing) {
      EXPECT_FALSE(c.decodes(refused)) << "a refusal carries no values";
    } else {
      // The bare status is passed on purpose: a refusal has to decode without the coin or speed
      // that a success must carry.
      EXPECT_TRUE(c.decodes(json{{"status", "false"}})) << "a refusal needs nothing else";
    }
  }
}

// The decoder is a template argument, so each instance is a plain function with the signature that
// Refusal::decodes stores. It suits decoders that return an optional.
template <auto Decoder>
bool decodes(const json& reply) {
  return Decoder(reply).has_value();
}
// The replies whose status is all they carry.
template <auto Decoder>
bool accepts(const json& reply) {
  // These decoders give their answer as a bool, so there is no optional to ask.
  return Decoder(reply);
}

// Builds one tool record from the common fields plus those that a certain reply adds. For example,
// tool({{"num", 2}}) gives toolid "1", the name, the picture and num 2.
json tool(std::initializer_list<std::pair<const std::string, json>> fields) {
  json t = {{"toolid", "1"}, {"name", "แปรงสีฟัน"}, {"pic", "images/special/01.png"}};
  // Assignment by key adds or replaces, so a caller can also override one of the defaults above.
  for (const auto& [k, v] : fields)
    t[k] = v;
  return t;
}

// The last argument turns a row's name into the end of the test's name, which may hold just
// letters, digits and underscores. To cover another required key of the same decoder, repeat its
// reply in a new row with a new name and that key.
INSTANTIATE_TEST_SUITE_P(
    Replies, Decoders,
    ::testing::Values(
        Refusal{"random",
                decodes<run_screen::decodeRandom>,
                {{"random", {{{"friendid", "1"}, {"chaid", "2"}}}}},
                "random"},
        Refusal{"quizFlags",
                decodes<run_screen::decodeQuizFlags>,
                {{"status", "true"}, {"quiz1", "true"}},
                "status"},
        Refusal{"quizzes",
                decodes<run_screen::decodeQuizzes>,
                {{"status", "true"}, {"quiz1", json::object()}},
                "status"},
        Refusal{"checkin",
                decodes<run_screen::decodeCheckin>,
                {{"status", "true"}, {"coin", "5"}},
                "coin"},
        Refusal{"blinkOffer",
                decodes<run_screen::decodeBlinkOffer>,
                {{"status", "true"}, {"blinkid", "b"}, {"stoptime", 0}},
                "status"},
        Refusal{"blink",
                decodes<run_screen::decodeBlink>,
                {{"status", "true"}, {"blink", {{"name", "n"}, {"num", 1}}}},
                "blink"},
        Refusal{"drinkWater",
                decodes<run_screen::decodeDrink>,
                {{"status", "true"}, {"water", 1}, {"speed", 10}},
                "speed"},
        Refusal{"drinkSpeed",
                decodes<run_screen::decodeDrink>,
                {{"status", "true"}, {"water", 1}, {"speed", 10}},
                "water"},
        Refusal{"rank", decodes<home::decodeRank>, {{"num", 3}}, "num"},
        Refusal{"notifications",
                decodes<notification::decodeNotifications>,
                {{"notification", json::array()}},
                "notification"},
        // A friend's run is read by its fields; a refusal by its status alone.
        Refusal{"friendRunner",
                decodes<friend_run::decodeFriendData>,
                {{"chaid", "4"}, {"provinceid", 7}, {"zoneid", "1"}},
                "chaid"},
        Refusal{"friendProvince",
                decodes<friend_run::decodeFriendData>,
                {{"chaid", "4"}, {"provinceid", 7}, {"zoneid", "1"}},
                "provinceid"},
        Refusal{"myDataCoins", decodes<run_data::decodeMyData>, runData(), "coin"},
        Refusal{"myDataRunner", decodes<run_data::decodeMyData>, runData(), "chaid"},
        Refusal{"myDataWater", decodes<run_data::decodeMyData>, runData(), "water"},
        Refusal{"provinces",
                decodes<map::decodeProvinces>,
                {{"status", "true"}, {"ran", {1, 2}}},
                "ran"},
        Refusal{"ranking",
                decodes<ranking::decodeRanking>,
                {{"me", {{"num", "3"}}}, {"rank", json::array()}},
                "me"},
        Refusal{"donatePage",
                decodes<donation::decodeDonatePage>,
                {{"tool", {tool({{"num", 2}})}}, {"pageall", 1}, {"donateall", 9}},
                "donateall"},
        Refusal{"shopPage",
                decodes<shop::decodeShopPage>,
                {{"tool", {tool({{"price", "100"}})}}, {"pageall", 2}},
                "pageall"},
        Refusal{"shopList",
                decodes<shop::decodeShopPage>,
                {{"tool", {tool({{"price", "100"}})}}, {"pageall", 2}},
                "tool"},
        Refusal{"bagPage",
                decodes<bag::decodeBagPage>,
                {{"tool", {tool({{"num", 2}})}}, {"pageall", 1}},
                "pageall"},
        Refusal{"itemUse",
                decodes<bag::decodeItemUse>,
                {{"status", "true"}, {"speed", 30}},
                "speed",
                FalseStatus::GivesARefusal},
        Refusal{"bought", accepts<shop::decodeBought>, {{"status", "true"}}, "status"},
        Refusal{"stored", accepts<onboarding::decodeStored>, {{"status", "true"}}, "status"},
        Refusal{"friendPage",
                decodes<select_friends::decodeFriendPage>,
                {{"thumb", {{{"friendid", "3"}, {"name", "มาลี"}}}}, {"pageall", 1}},
                "thumb"},
        Refusal{"daily",
                decodes<daily::decodeDaily>,
                {{"status", "true"},
                 {"present", {{"toolid", "0"}, {"num", 50}}},
                 {"daily", 2},
                 {"prize", json::array()}},
                "present",
                FalseStatus::GivesARefusal},
        Refusal{"sendWater",
                decodes<notification::decodeSendWater>,
                {{"status", "true"}, {"coin", 10}},
                "coin",
                FalseStatus::GivesARefusal},
        Refusal{"sendTool",
                decodes<notification::decodeSendTool>,
                {{"status", "true"}, {"coin", 10}},
                "coin",
                FalseStatus::GivesARefusal},
        Refusal{"reward",
                decodes<panel::decodeReward>,
                {{"status", "true"}, {"coin", 10}},
                "coin",
                FalseStatus::GivesARefusal},
        Refusal{"mission",
                decodes<mission::decodeMission>,
                {{"missionid", "4"}, {"tool", {tool({{"require", 2}})}}},
                "missionid"},
        Refusal{"missionTools",
                decodes<mission::decodeMission>,
                {{"missionid", "4"}, {"tool", {tool({{"require", 2}})}}},
                "tool"},
        Refusal{"handIn",
                decodes<mission::decodeHandIn>,
                {{"status", "true"}, {"coin", 100}},
                "coin",
                FalseStatus::GivesARefusal}),
    [](const auto& info) { return info.param.name; });

// A numeric id of 7 comes out as the string "7", and an email that was not sent comes out empty
// instead of refusing the profile.
TEST(TitleReplies, AProfileNeedsAnIdAndAClosedCampaignCarriesNothingElse) {
  EXPECT_FALSE(home::decodeProfile({{"name", "x"}}));
  // A default json is null, not an object, and must be turned down without an exception.
  EXPECT_FALSE(home::decodeProfile(json()));
  const auto profile = home::decodeProfile({{"id", 7}, {"name", "ก"}, {"first_name", "ข"}});
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->id, "7");
  EXPECT_EQ(profile->email, "");

  // "register" is sent as "true" so that an empty register_ shows the decoder dropped it, not that
  // it was absent.
  const auto closed = home::decodeMember({{"openapp", "false"}, {"register", "true"}});
  ASSERT_TRUE(closed);
  EXPECT_FALSE(closed->openapp);
  EXPECT_EQ(closed->register_, "");
}

// The number is far above the largest 64-bit integer, about 9.2 * 10^18, so it cannot be
// converted.
TEST(TitleReplies, CoinsTooLargeToCountLeaveTheCoinsAsTheyWere) {
  Me me;
  me.coin = 40;
  const auto member =
      home::decodeMember({{"openapp", "true"}, {"coin", "99999999999999999999999"}});
  // One unreadable amount must not cost the whole member reply, which still has openapp to tell.
  ASSERT_TRUE(member);
  home::store(me, *member);
  EXPECT_EQ(me.coin, 40);
  // A readable amount goes through the same path, which shows that the 40 above was kept because
  // of the value and not because store() ignores coins.
  home::store(me, *home::decodeMember({{"openapp", "true"}, {"coin", "75"}}));
  EXPECT_EQ(me.coin, 75);
}

// Runs decodeMeNow over replies whose "me" is absent, of the wrong type, whole or partly odd. The
// coin in the first case stands outside "me", so it must not be picked up.
TEST(PlayerStateReplies, EachFieldIsTakenOnlyWhereItIsReadable) {
  // An empty optional in a case means that the field must come back unset, so that the handler
  // leaves its own value alone.
  struct Case {
    const char* name;
    json reply;
    std::optional<long> coin;
    // The number of tools, not the tools themselves: 0 is an empty list that was sent, while no
    // value means no readable list.
    std::optional<std::size_t> tools;
    std::optional<std::string> daily;
  } cases[] = {
      {"none", {{"status", "true"}, {"coin", 100}}, {}, {}, {}},
      {"not an object", {{"me", "x"}}, {}, {}, {}},
      {"whole",
       {{"me",
         {{"coin", "1600"},
          {"tool", json::array({{{"toolid", 1}, {"num", 2}}})},
          {"daily", "false"}}}},
       1600,
       1u,
       "false"},
      {"no tools held", {{"me", {{"tool", json::array()}}}}, {}, 0u, {}},
      {"odd values",
       {{"me", {{"coin", "12abc"}, {"tool", "none"}, {"daily", "maybe"}}}},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure, since the loop runs them all in one test.
    SCOPED_TRACE(c.name);
    const MeNow now = decodeMeNow(c.reply);
    EXPECT_EQ(now.coin, c.coin);
    // Turns the list into its length but keeps unset apart from empty: "no tools held" gives 0 and
    // "odd values" gives nullopt.
    EXPECT_EQ(now.tool ? std::optional<std::size_t>(now.tool->size()) : std::nullopt, c.tools);
    EXPECT_EQ(now.daily, c.daily);
  }
}

}  // namespace
}  // namespace lumora::testing
