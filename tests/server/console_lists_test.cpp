/*
 * Checks the console's tables and the operator accounts behind them, through requests alone, apart
 * from a few rows prepared in SQL. Each test signs in as alice and then compares what different
 * endpoints say about the same data: a list against its export, a player before and after an edit,
 * a session list against what a cookie still opens. The audit is read newest first, so its front
 * entry belongs to the action just taken. Tests that act as several operators save and restore the
 * cookie and token, because signing in overwrites them.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "console_fixture.hpp"

namespace lumora::server::testing {
namespace {

TEST_F(ConsoleTest, TheParticipantListFiltersSortsPagesAndExports) {
  ASSERT_EQ(signIn().status, 200);
  const json all = body(send("GET", "/admin/api/participants"));
  const std::int64_t total = all["total"];
  // The comparisons below need enough players for a filter to leave some out.
  ASSERT_GT(total, 3);
  // By coins, richest first, over the whole list.
  const json rich = body(send("GET", "/admin/api/participants?sort=coins&dir=desc"));
  // Comparing each row with the one before it proves the order of the page; starting at 1 keeps i
  // - 1 in range.
  for (std::size_t i = 1; i < rich["rows"].size(); ++i)
    EXPECT_GE(rich["rows"][i - 1]["coins"], rich["rows"][i]["coins"]);
  // Filtered: the finished only, and those with at least a given number of coins.
  const json finished = body(send("GET", "/admin/api/participants?finished=yes"));
  // Without at least one finisher the loop below would pass without checking anything.
  ASSERT_GE(finished["total"], 1);
  for (const json& r : finished["rows"])
    EXPECT_NE(r["finished"], "");
  // The second richest player's coins serve as the limit: that player and the richest both meet
  // it, so at least two rows must come back, while the poorer ones must drop out.
  const std::int64_t floor = rich["rows"][1]["coins"];
  const json some = body(send("GET", "/admin/api/participants?coinsMin=" + std::to_string(floor)));
  EXPECT_GE(some["total"], 2);
  EXPECT_LT(some["total"], total);
  // Zone 1 and a province on its route reached.
  const Zone& zone = *sharedContent().zone(1);
  const json inZone = body(send("GET", "/admin/api/participants?zone=1"));
  // The last province of the route is used, so those who reached it cannot outnumber the players
  // counted for the zone.
  const json reached =
      body(send("GET", "/admin/api/participants?province=" + std::to_string(zone.route.back())));
  EXPECT_LE(reached["total"], inZone["total"]);
  // The filter takes the zone's number, but the rows carry its name.
  for (const json& r : inZone["rows"])
    EXPECT_EQ(r["zone"], zone.name);
  // By the day they finished: the demo's finisher ended the day before the test clock's.
  const json thatDay =
      body(send("GET", "/admin/api/participants?finishedFrom=2027-02-28&finishedTo=2027-02-28"));
  // The same day as both bounds still finds the finisher, so both ends of the range are inclusive.
  EXPECT_EQ(thatDay["total"], finished["total"]);
  EXPECT_EQ(body(send("GET", "/admin/api/participants?finishedFrom=2027-03-01"))["total"], 0);
  // Refused parameters never reach the SQL.
  for (const char* bad : {"sort=coins;DROP", "dir=sideways", "coinsMin=ten", "zone=9",
                          "finished=maybe", "registeredFrom=2027-02-30"}) {
    // Each value breaks one rule: an unknown column, direction, zone or choice, a number in words,
    // and a day that February does not have.
    EXPECT_EQ(send("GET", std::string("/admin/api/participants?") + bad).status, 400) << bad;
  }

  // The export is a POST but takes the list's filter from the query string. The finisher's
  // presence and the unfinished player's absence below show that the filter was applied.
  const HttpResponse csv = send("POST", "/admin/api/participants/export?finished=yes");
  ASSERT_EQ(csv.status, 200);
  EXPECT_NE(csv.body.find("fbid,name,zone,registered,finished,province,coins,donated,kilometer"),
            std::string::npos);
  EXPECT_NE(csv.body.find(finisher), std::string::npos);
  EXPECT_EQ(csv.body.find(player), std::string::npos);
  EXPECT_EQ(auditActions().front(), "participants exported");
}

TEST_F(ConsoleTest, ListsPageWithoutOverlap) {
  ASSERT_EQ(signIn().status, 200);
  for (int i = 0; i < 60; ++i) {
    // All sixty share the same coins, so sorting by coins alone leaves their order open. Paging
    // holds only if ties are broken the same way for both requests.
    sql("INSERT INTO players (fbid, created_at, coins) VALUES (?, ?, 7)",
        {std::to_string(200000000000000 + i), startMs});
  }
  const json first = body(send("GET", "/admin/api/participants?sort=coins&page=1"));
  const json second = body(send("GET", "/admin/api/participants?sort=coins&page=2"));
  // A page holds 50 rows, so the sixty added players and the demo's own fill one page and part of
  // a second.
  EXPECT_EQ(first["rows"].size(), 50u);
  EXPECT_EQ(first["pages"], 2);
  std::set<std::string> seen;
  for (const json* page : {&first, &second})
    for (const json& r : (*page)["rows"])
      EXPECT_TRUE(seen.insert(r["fbid"]).second) << r["fbid"];
  // No row came twice, so a count equal to the total also proves that none was skipped between the
  // pages.
  EXPECT_EQ(static_cast<std::int64_t>(seen.size()), first["total"].get<std::int64_t>());
}

TEST_F(ConsoleTest, AnAddressIsCorrectedAndTheChangeIsAudited) {
  ASSERT_EQ(signIn().status, 200);
  const auto edit = [this](const json& fields) {
    return send("POST", "/admin/api/player/registration", {{"fbid", player}, {"fields", fields}});
  };
  const json before = body(send("POST", "/admin/api/player", {{"fbid", player}}));
  // Kept from before the edit, because the audit entry must quote the old value next to the new
  // one.
  const std::string oldRoad = before["registration"]["road"];
  ASSERT_EQ(edit({{"road", "ถนนพหลโยธิน"}, {"postcode", "10400"}}).status, 200);
  const json after = body(send("POST", "/admin/api/player", {{"fbid", player}}));
  EXPECT_EQ(after["registration"]["road"], "ถนนพหลโยธิน");
  EXPECT_EQ(after["registration"]["postcode"], "10400");
  const json audit = body(send("GET", "/admin/api/audit?q=registration"));
  // Viewing the player is audited as well, but the search leaves only the one edit.
  ASSERT_EQ(audit["entries"].size(), 1u);
  const std::string detail = audit["entries"][0]["detail"];
  EXPECT_NE(detail.find("road: \"" + oldRoad + "\" -> \"ถนนพหลโยธิน\""), std::string::npos)
      << detail;
  EXPECT_EQ(after["history"][0]["who"], "alice");

  // A known field with an unacceptable value, too long or empty, gets 422. A field name outside
  // the known ones, here one carrying SQL, or a value that is not text gets 400. An unknown player
  // gets 404.
  EXPECT_EQ(edit({{"postcode", std::string(40, '1')}}).status, 422);
  EXPECT_EQ(edit({{"road", ""}}).status, 422);
  EXPECT_EQ(edit({{"road = 'x', coins", "1"}}).status, 400);
  EXPECT_EQ(edit({{"road", 5}}).status, 400);
  EXPECT_EQ(
      send("POST", "/admin/api/player/registration", {{"fbid", "1"}, {"fields", {{"road", "x"}}}})
          .status,
      404);
}

TEST_F(ConsoleTest, OperatorsAreManagedByAnAdminAndAViewerOnlyLooks) {
  ASSERT_EQ(signIn().status, 200);  // made before roles existed: an admin
  const auto add = [this](const char* name, const char* role) {
    return send("POST", "/admin/api/operators",
                {{"name", name}, {"password", "a long enough one"}, {"role", role}});
  };
  ASSERT_EQ(add("bob", "editor").status, 200);
  ASSERT_EQ(add("vera", "viewer").status, 200);
  // A name already taken is a conflict, while an unknown role or a password of five characters is
  // a bad request.
  EXPECT_EQ(add("bob", "editor").status, 409);
  EXPECT_EQ(add("eve", "root").status, 400);
  EXPECT_EQ(send("POST", "/admin/api/operators",
                 {{"name", "eve"}, {"password", "short"}, {"role", "viewer"}})
                .status,
            400);

  // The viewer looks but changes nothing, exports nothing and manages no one.
  const std::string aliceCookie = cookie_, aliceCsrf = csrf_;
  ASSERT_EQ(signIn("a long enough one", "127.0.0.1", "vera").status, 200);
  EXPECT_EQ(send("GET", "/admin/api/participants").status, 200);
  // Viewing a player is a POST, yet a viewer may do it: the role decides here, not the HTTP
  // method.
  EXPECT_EQ(send("POST", "/admin/api/player", {{"fbid", player}}).status, 200);
  EXPECT_EQ(send("POST", "/admin/api/campaign", {{"closed", true}}).status, 403);
  EXPECT_EQ(send("POST", "/admin/api/prizes/export").status, 403);
  EXPECT_EQ(send("POST", "/admin/api/participants/export").status, 403);
  EXPECT_EQ(send("GET", "/admin/api/operators").status, 403);
  EXPECT_EQ(send("POST", "/admin/api/operators/password",
                 {{"name", "bob"}, {"password", "taken over now"}})
                .status,
            403);
  // Her own password, with the current one.
  EXPECT_EQ(send("POST", "/admin/api/operators/password",
                 {{"password", "a newer long one"}, {"current", "wrong"}})
                .status,
            403);
  // Without a name the request concerns the caller's own account, and then the current password is
  // required.
  EXPECT_EQ(send("POST", "/admin/api/operators/password",
                 {{"password", "a newer long one"}, {"current", "a long enough one"}})
                .status,
            200);
  const std::string veraCookie = cookie_, veraCsrf = csrf_;

  // Disabled, her sessions end at once and she cannot sign in again.
  cookie_ = aliceCookie;
  csrf_ = aliceCsrf;
  const json listed = body(send("GET", "/admin/api/operators"));
  EXPECT_EQ(listed["operators"].size(), 3u);
  // One session is alice's and the other vera's, which is still listed after her password change.
  EXPECT_EQ(listed["sessions"].size(), 2u);
  // Alice is both the caller and the only admin here, so disabling her is refused.
  EXPECT_EQ(
      send("POST", "/admin/api/operators/disabled", {{"name", "alice"}, {"disabled", true}}).status,
      409);
  ASSERT_EQ(
      send("POST", "/admin/api/operators/disabled", {{"name", "vera"}, {"disabled", true}}).status,
      200);
  EXPECT_EQ(body(send("GET", "/admin/api/operators"))["sessions"].size(), 1u);
  cookie_ = veraCookie;
  csrf_ = veraCsrf;
  EXPECT_EQ(send("GET", "/admin/api/participants").status, 401);
  // This is her new, correct password, so the refusal comes from the disabled account.
  EXPECT_EQ(signIn("a newer long one", "127.0.0.1", "vera").status, 401);

  // An admin ends another's session.
  ASSERT_EQ(signIn("a long enough one", "127.0.0.1", "bob").status, 200);
  // Bob's cookie is enough, since the last check is a GET.
  const std::string bobCookie = cookie_;
  cookie_ = aliceCookie;
  csrf_ = aliceCsrf;
  std::string bobSession;
  const json sessions = body(send("GET", "/admin/api/operators"))["sessions"];
  // The session to end is named by the id in the operators' list, not by the cookie.
  for (const json& s : sessions)
    if (s["operator"] == "bob") bobSession = s["id"];
  ASSERT_EQ(send("POST", "/admin/api/operators/end-session", {{"id", bobSession}}).status, 200);
  cookie_ = bobCookie;
  EXPECT_EQ(send("GET", "/admin/api/participants").status, 401);
}

TEST_F(ConsoleTest, PrizeCategoriesListAndExportTheFirstByGender) {
  ASSERT_EQ(signIn().status, 200);
  // With the test clock in 2027, a birth year of 1990 gives 37, hence the 30-39 group below.
  sql("UPDATE players SET gender = 'female', birthday = '1990-01-01' WHERE fbid = ?", {finisher});
  const json page = body(send("GET", "/admin/api/prizes/categories?n=1"));
  std::map<std::string, std::string> first;
  // With n=1 each category lists its first finisher only.
  for (const json& c : page["categories"])
    first[c["name"]] = c["finishers"][0]["fbid"];
  EXPECT_EQ(first["gender: female"], finisher);
  EXPECT_EQ(first["age: 30-39"], finisher);
  // Asking for no finishers per category is refused rather than answered with empty lists.
  EXPECT_EQ(send("GET", "/admin/api/prizes/categories?n=0").status, 400);
  const HttpResponse csv = send("POST", "/admin/api/prizes/categories/export?n=1");
  ASSERT_EQ(csv.status, 200);
  EXPECT_NE(csv.body.find(std::string("gender: female,1,1,") + finisher), std::string::npos)
      << csv.body;
  EXPECT_EQ(auditActions().front(), "prize categories exported");
}

}  // namespace
}  // namespace lumora::server::testing
