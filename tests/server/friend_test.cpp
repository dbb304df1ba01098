#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using FriendTest = ServerTest;

nlohmann::json thumbOf(const nlohmann::json& reply, const std::string& id) {
  for (const auto& t : reply["thumb"]) {
    if (t["friendid"] == id) return t;
  }
  return nullptr;
}

TEST_F(FriendTest, ThumbnailsListFriendsWhoPlayWithTheWaterFlag) {
  auto r = call("load-thumb.php", player, "&obj=100");
  ASSERT_EQ(r["status"], "true");
  EXPECT_EQ(r["thumb"].size(), 12u);  // 15 friends, of whom 3 do not play
  EXPECT_TRUE(thumbOf(r, "100000000000015").is_null());
  // The demo player sent water to 100000000000003 today.
  EXPECT_EQ(thumbOf(r, "100000000000003")["send"], "false");
  EXPECT_EQ(thumbOf(r, "100000000000004")["send"], "true");
  EXPECT_EQ(thumbOf(r, "100000000000004")["name"], "สุดา");
  EXPECT_TRUE(thumbOf(r, "100000000000004").contains("currentrun"));
  EXPECT_EQ(call("load-thumb.php", player, "&obj=4")["thumb"].size(), 4u);

  // Water sent to 4 today turns its flag; the next Thai day all flags are back.
  sql("INSERT INTO water_sent (fbid, friend_id, day) VALUES (?, '100000000000004', ?)",
      {std::string(player), thaiDay(clock_->nowMs())});
  EXPECT_EQ(thumbOf(call("load-thumb.php", player, "&obj=100"), "100000000000004")["send"],
            "false");
  advanceHours(14.5);
  r = call("load-thumb.php", player, "&obj=100");
  EXPECT_EQ(thumbOf(r, "100000000000003")["send"], "true");
  EXPECT_EQ(thumbOf(r, "100000000000004")["send"], "true");
}

TEST_F(FriendTest, FriendsComeFromTheFacebookServiceOncePerDay) {
  EXPECT_EQ(call("load-thumb.php", newcomer, "&obj=100")["thumb"].size(), 3u);
  // A new friendship on Facebook shows from the next day's first check on.
  sql("INSERT INTO fb_friendships (user_id, friend_id) VALUES (?, '100000000000009')",
      {std::string(newcomer)});
  EXPECT_EQ(call("load-thumb.php", newcomer, "&obj=100")["thumb"].size(), 3u);
  advanceHours(24);
  EXPECT_EQ(call("load-thumb.php", newcomer, "&obj=100")["thumb"].size(), 4u);
}

TEST_F(FriendTest, InvitesPayOnlyForFacebookFriendsWhoDoNotPlayYetOncePerIdAndCappedPerDay) {
  auto coinsNow = [&] { return call("check-member.php", player)["coin"].get<std::int64_t>(); };
  const std::int64_t before = coinsNow();
  auto invite = [&](const std::string& ids) {
    auto r = call("add-invite-friend.php", player, "&request_ids=" + ids);
    EXPECT_EQ(r["status"], "true");
  };
  // Made-up ids, which no friend list holds, earn nothing.
  invite("200000000000001,200000000000002,300000000000003");
  EXPECT_EQ(coinsNow(), before);
  // Two of the demo player's Facebook friends who do not play yet.
  invite("100000000000015,100000000000016");
  EXPECT_EQ(coinsNow(), before + 2000);
  // The same ids again, a friend who already plays, and the player's own id earn nothing.
  invite("100000000000015,100000000000003," + std::string(player));
  EXPECT_EQ(coinsNow(), before + 2000);
  invite("");  // a cancelled dialog
  EXPECT_EQ(coinsNow(), before + 2000);

  // Twelve more friends on Facebook, on today's list and on every later day's.
  std::string twelve;
  for (int i = 10; i < 22; ++i) {
    // Appended piece by piece: GCC 12 sees a false overlap in a chain of string additions.
    std::string id = "2000000000000";
    id += std::to_string(i);
    sql("INSERT INTO fb_friendships (user_id, friend_id) VALUES (?, ?)", {std::string(player), id});
    sql("INSERT INTO friends (fbid, friend_id) VALUES (?, ?)", {std::string(player), id});
    if (!twelve.empty()) twelve += ',';
    twelve += id;
  }
  invite(twelve);
  EXPECT_EQ(coinsNow(), before + 10000);  // ten a day in all
  advanceHours(24);
  invite(twelve);  // the four left over yesterday pay today
  EXPECT_EQ(coinsNow(), before + 14000);
}

TEST_F(FriendTest, InvitesNeedNoMarkerButAValidToken) {
  EXPECT_EQ(get("/add-invite-friend.php?fbid=" + std::string(player) + "&request_ids=2", "").status,
            401);
  EXPECT_EQ(
      get("/add-invite-friend.php?fbid=" + std::string(player) + "&request_ids=2", login(player))
          .status,
      200);
}

}  // namespace
}  // namespace lumora::server::testing
