#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using StandInTest = ServerTest;

TEST_F(StandInTest, LoginWithoutHintSignsInTheDefaultPlayer) {
  Reply r = get("/graph/dialog/oauth?client_id=1000000000001&scope=publish_actions%2Cemail", "");
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.json()["user_id"], player);
  const std::string token = r.json()["access_token"];
  // The token alone says who is asking, so this shows that it was issued to the default player.
  auto me = get("/graph/me?access_token=" + token, "").json();
  EXPECT_EQ(me["id"], player);
  EXPECT_EQ(me["first_name"], "สมชาย");
  EXPECT_EQ(me["name"], "สมชาย ใจดี");
  EXPECT_TRUE(me["email"].is_string());
}

TEST_F(StandInTest, LoginFailsForUnknownHintOrApplication) {
  // Each request has just one thing wrong, here the user and next the application, so neither
  // check can hide behind the other.
  EXPECT_EQ(get("/graph/dialog/oauth?client_id=1000000000001&login_hint=199", "").status, 400);
  EXPECT_EQ(get("/graph/dialog/oauth?client_id=42&login_hint=" + std::string(player), "").status,
            400);
  EXPECT_FALSE(get("/graph/dialog/oauth?client_id=42", "").json().contains("access_token"));
}

TEST_F(StandInTest, TokensAreRandomAndKeptOnlyAsDigests) {
  const std::string a = login(newcomer);
  // Forgets the token login() keeps, so that the next call really signs in again.
  tokens_.clear();
  const std::string b = login(newcomer);
  EXPECT_NE(a, b);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM fb_tokens WHERE token_hash = ? OR token_hash = ?", {a, b}),
            0);
  // Two rows exist for the two sign-ins, so the 0 above means that the tokens are not stored in
  // the clear, not that nothing was stored.
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM fb_tokens WHERE user_id = ?", {std::string(newcomer)}), 2);
}

TEST_F(StandInTest, ExpiredTokensGoInTheBackgroundAndNotAtSignIn) {
  // All rows are dated from the test clock and expired 1 to 1,200 ms before now.
  const std::int64_t now = clock_->nowMs();
  for (int i = 0; i < 1200; ++i) {
    sql("INSERT INTO fb_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)",
        {"expired" + std::to_string(i), std::string(newcomer), now - 1 - i});
  }
  const std::string live = login(player);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM fb_tokens WHERE expires_at <= ?", {now}), 1200)
      << "a sign-in leaves the purge to the timer";
  // Called directly instead of waiting for the timer; one call has to clear all 1,200 rows.
  server_->housekeep();
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM fb_tokens WHERE expires_at <= ?", {now}), 0);
  EXPECT_EQ(get("/graph/me?access_token=" + live, "").status, 200) << "live tokens stay";
}

TEST_F(StandInTest, TokensExpireAfterSixtyDays) {
  const std::string token = login(player);
  // Day 59 and then day 61 bracket the limit without depending on the exact moment of expiry.
  advanceHours(59 * 24);
  EXPECT_EQ(get("/graph/me?access_token=" + token, "").status, 200);
  advanceHours(2 * 24);
  EXPECT_EQ(get("/graph/me?access_token=" + token, "").status, 400);
  EXPECT_EQ(get("/check-member.php?force&fbid=" + std::string(player), token).status, 401);
}

TEST_F(StandInTest, LikeStatusCountsOneEntryForTheSponsorPage) {
  auto liked = get("/graph/me/likes/1000000000002?access_token=" + login(player), "").json();
  EXPECT_EQ(liked["data"].size(), 1u);
  // 100000000000006 is a demo friend who has not liked the page.
  auto notLiked =
      get("/graph/me/likes/1000000000002?access_token=" + login("100000000000006"), "").json();
  EXPECT_EQ(notLiked["data"].size(), 0u);
  // A page the player has not liked gives an empty list, not an error; only a bad token is
  // refused.
  auto otherPage = get("/graph/me/likes/555?access_token=" + login(player), "").json();
  EXPECT_EQ(otherPage["data"].size(), 0u);
  EXPECT_EQ(get("/graph/me/likes/1000000000002?access_token=nonsense", "").status, 400);
}

TEST_F(StandInTest, ProfilePicturesArePngAtTheAskedSize) {
  Reply r = get("/graph/100000000000003/picture?width=100&height=100", "");
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(r.contentType, "image/png");
  // The size checks below read up to byte 23, so a shorter body has to stop the test here.
  ASSERT_GT(r.body.size(), 24u);
  // The first byte of a PNG signature is not a letter, so the comparison starts at the second.
  EXPECT_EQ(r.body.substr(1, 3), "PNG");
  // PNG stores numbers with the high byte first. The casts keep bytes from 0x80 up from turning
  // negative and spoiling the other bits.
  auto be32 = [&](std::size_t o) {
    return (static_cast<unsigned char>(r.body[o]) << 24) |
           (static_cast<unsigned char>(r.body[o + 1]) << 16) |
           (static_cast<unsigned char>(r.body[o + 2]) << 8) |
           static_cast<unsigned char>(r.body[o + 3]);
  };
  // Width is at 16, after the 8-byte signature and the first chunk's length and type of 4 bytes
  // each; height follows at 20.
  EXPECT_EQ(be32(16), 100u);
  EXPECT_EQ(be32(20), 100u);
  Reply plain = get("/graph/100000000000003/picture", "");
  EXPECT_EQ(plain.status, 200);
  EXPECT_NE(plain.body, get("/graph/100000000000004/picture", "").body);  // one picture per user
  EXPECT_EQ(get("/graph/199/picture", "").status, 404);
  // %2F is an encoded slash: such an id is answered like any unknown user.
  EXPECT_EQ(get("/graph/..%2Fetc/picture", "").status, 404);
}

TEST_F(StandInTest, FeedDialogAnswersAPostId) {
  auto r = get("/graph/dialog/feed?access_token=" + login(player) +
                   "&name=Lumora%20III&caption=x&description=y&link=&picture=&actions=%5B%5D",
               "")
               .json();
  // The answer is a string that carries the post id as a parameter, not a JSON field of its own.
  EXPECT_NE(r["result"].get<std::string>().find("post_id="), std::string::npos);
  EXPECT_EQ(get("/graph/dialog/feed?access_token=bad", "").status, 400);
}

TEST_F(StandInTest, AppRequestDialogNamesARequestAndTheInvitedFriends) {
  const std::string result =
      get("/graph/dialog/apprequests?access_token=" + login(player) + "&title=t&message=m", "")
          .json()["result"];
  // The demo player's friends who do not play yet are 15, 16 and 17.
  const auto query = result.substr(result.find('?') + 1);
  // The request id has to come first, then the friends as to[0], to[1] and to[2] with their
  // brackets percent-encoded.
  EXPECT_EQ(query.rfind("request=", 0), 0u) << result;
  EXPECT_NE(
      query.find("&to%5B0%5D=100000000000015&to%5B1%5D=100000000000016&to%5B2%5D=100000000000017"),
      std::string::npos)
      << result;
}

TEST_F(StandInTest, FriendsListForOtherServers) {
  auto r = get("/graph/me/friends?access_token=" + login(newcomer), "").json();
  // Stops the test on a wrong count, so that the entry read next exists.
  ASSERT_EQ(r["data"].size(), 3u);
  EXPECT_EQ(r["data"][0]["id"], "100000000000003");
}

}  // namespace
}  // namespace lumora::server::testing
