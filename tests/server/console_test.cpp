/*
 * Follows the operator console from sign-in to its effects on the game. Tests act through console
 * requests and then look from the other side: the game's endpoints, the database or the audit.
 * Time comes from the test clock, which is moved forward to end sessions, let sign-in waits run
 * out and carry a player's run on. Most tests sign in first, because the session check comes
 * before everything else but the page and the sign-in itself.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

#include "console_fixture.hpp"

namespace lumora::server::testing {
namespace {

TEST_F(ConsoleTest, NothingAnswersWithoutASessionAndGameTokensMeanNothing) {
  const char* paths[] = {"/admin/api/session",
                         "/admin/api/campaign",
                         "/admin/api/figures",
                         "/admin/api/charts/zones.svg",
                         "/admin/api/players?q=somchai",
                         "/admin/api/player?fbid=100000000000001",
                         "/admin/api/content",
                         "/admin/api/prizes",
                         "/admin/api/audit"};
  for (const char* path : paths) {
    // Nobody has signed in, so the cookie is empty. The answer must be 401 even for the player
    // path, which is a 404 by GET once signed in: the session is checked before the route.
    EXPECT_EQ(send("GET", path).status, 401) << path;
    // Built by hand because send() does not set an authorization header. The token is a real one
    // from a game login, so it is refused for its kind.
    HttpRequest withToken;
    withToken.method = "GET";
    withToken.path = path;
    withToken.authorization = "Bearer " + login(player);
    EXPECT_EQ(server_->handle(withToken).status, 401) << path;
  }
  for (const char* path : {"/admin/api/campaign", "/admin/api/content", "/admin/api/prizes/export",
                           "/admin/api/prizes/mark", "/admin/api/content/rollback"}) {
    // The same body goes to every path, though it suits only the first; the 401 has to come before
    // the body is looked at.
    EXPECT_EQ(send("POST", path, {{"closed", true}}).status, 401) << path;
  }
  // Only the page itself, which holds no data, answers.
  const HttpResponse page = send("GET", "/admin");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(header(page, "Content-Security-Policy").find("frame-ancestors 'none'"),
            std::string::npos);
}

TEST_F(ConsoleTest, SignInSetsAStrictCookieAndEveryChangeNeedsTheToken) {
  EXPECT_EQ(signIn("wrong password").status, 401);
  ASSERT_EQ(signIn().status, 200);
  // Sent without signIn() so that the fixture keeps the first session's cookie and token.
  HttpResponse again =
      send("POST", "/admin/api/sign-in", {{"name", "alice"}, {"password", kPassword}});
  const std::string set = header(again, "Set-Cookie");
  EXPECT_NE(set.find("HttpOnly"), std::string::npos);
  EXPECT_NE(set.find("SameSite=Strict"), std::string::npos);
  EXPECT_NE(set.find("Path=/admin"), std::string::npos);
  EXPECT_EQ(set.find("Secure"), std::string::npos);  // not told it is behind TLS
  // The session is stored as a digest only.
  const std::string id = cookie_.substr(cookie_.find('=') + 1);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM operator_sessions WHERE token_hash = ?", {id}), 0);

  const std::string good = csrf_;
  // A missing token, a short one and a wrong one of the right length, so that a check of presence
  // or length alone would not pass.
  for (const std::string& bad :
       {std::string(), std::string("0123"), std::string(good.size(), 'a')}) {
    csrf_ = bad;
    EXPECT_EQ(send("POST", "/admin/api/campaign", {{"closed", true}}).status, 403);
  }
  // The campaign is still open, so the refused requests changed nothing.
  EXPECT_EQ(openapp(), "true");
  csrf_ = good;
  // A form post, which another site could make, is not taken either.
  HttpRequest form;
  form.method = "POST";
  form.path = "/admin/api/campaign";
  form.contentType = "application/x-www-form-urlencoded";
  form.body = "closed=true";
  form.cookie = cookie_;
  form.csrfToken = csrf_;
  // Cookie and token are both good here, so the content type alone causes the refusal.
  EXPECT_EQ(server_->handle(form).status, 415);
  EXPECT_EQ(openapp(), "true");

  EXPECT_EQ(send("POST", "/admin/api/sign-out").status, 200);
  // The cookie is still sent after signing out, which shows that the session ended on the server
  // and not just in the browser.
  EXPECT_EQ(send("GET", "/admin/api/campaign").status, 401);
}

TEST_F(ConsoleTest, SessionsEnd) {
  ASSERT_EQ(signIn().status, 200);
  advanceHours(7.9);
  EXPECT_EQ(send("GET", "/admin/api/campaign").status, 200);
  // That makes 8.1 hours since sign-in. The request at 7.9 hours did not extend the session, so
  // its length counts from sign-in and not from the last use.
  advanceHours(0.2);
  EXPECT_EQ(send("GET", "/admin/api/campaign").status, 401);
}

TEST_F(ConsoleTest, FailedSignInsSlowTheirOwnNameAndAddressOnly) {
  // Made-up names from one address (a TLS proxy's, say) never lock a real operator out.
  for (int i = 0; i < 30; ++i) {
    const HttpResponse r = send("POST", "/admin/api/sign-in",
                                {{"name", "nobody" + std::to_string(i)}, {"password", "guess"}});
    EXPECT_EQ(r.status, 401) << i;
  }
  // Thirty failures from this address do not slow alice, because tries are counted per pair of
  // name and address.
  ASSERT_EQ(signIn().status, 200);
  // All five are still answered as wrong passwords; the wait starts only after the last of them.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(signIn("wrong password").status, 401);
  // Even the right password is turned away during the wait, so the answer gives nothing away about
  // it.
  const HttpResponse locked = signIn();
  EXPECT_EQ(locked.status, 429);
  EXPECT_FALSE(header(locked, "Retry-After").empty());
  EXPECT_EQ(signIn(kPassword, "127.0.0.2").status, 200);
  // 0.001 hours is 3.6 seconds, enough for the first wait to run out.
  advanceHours(0.001);
  EXPECT_EQ(signIn().status, 200);
  const auto actions = auditActions();
  // Thirty made-up names and five wrong passwords for alice. The try during the wait is recorded
  // under its own action and not as a failure.
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "sign-in failed"), 35);
  EXPECT_EQ(std::count(actions.begin(), actions.end(), "sign-in locked"), 1);
  EXPECT_EQ(send("POST", "/admin/api/sign-out").status, 200);
  ASSERT_EQ(signIn().status, 200);
  // The newest entry is the sign-in just made, so the sign-out is the second.
  EXPECT_EQ(auditActions()[1], "signed out");
}

TEST_F(ConsoleTest, ClosingTheCampaignShowsInCheckMemberAtOnceAndIsAudited) {
  ASSERT_EQ(signIn().status, 200);
  EXPECT_EQ(openapp(), "true");
  const HttpResponse closed = send("POST", "/admin/api/campaign", {{"closed", true}});
  // The answer already carries the new state, so the page need not ask again.
  EXPECT_EQ(body(closed)["open"], false);
  EXPECT_EQ(openapp(), "false");
  send("POST", "/admin/api/campaign", {{"closed", false}});
  EXPECT_EQ(openapp(), "true");
  const auto actions = auditActions();
  // The sign-in, the closing and the opening, newest first.
  ASSERT_GE(actions.size(), 3u);
  EXPECT_EQ(actions[0], "campaign opened");
  EXPECT_EQ(actions[1], "campaign closed");
  // Only a JSON boolean is taken; text is not read as a yes.
  EXPECT_EQ(send("POST", "/admin/api/campaign", {{"closed", "yes"}}).status, 400);
}

TEST_F(ConsoleTest, TheDatesAreAContentEditTheAppFollows) {
  ASSERT_EQ(signIn().status, 200);
  const HttpResponse backwards =
      send("POST", "/admin/api/campaign/dates",
           {{"start", "2027-03-02T00:00:00+07:00"}, {"end", "2027-03-01T00:00:00+07:00"}});
  // The request is well formed but ends before it starts, so it is refused by the content rules
  // with 422.
  EXPECT_EQ(backwards.status, 422);
  EXPECT_EQ(openapp(), "true");
  // The test clock stands at 2027-03-01 10:00 in Thailand.
  ASSERT_EQ(send("POST", "/admin/api/campaign/dates",
                 {{"start", "2027-03-02T00:00:00+07:00"}, {"end", "2027-04-01T00:00:00+07:00"}})
                .status,
            200);
  // The new start is a day after the test clock's date, so the app closes at once, without a
  // restart.
  EXPECT_EQ(openapp(), "false");
  const json campaign = body(send("GET", "/admin/api/campaign"));
  EXPECT_EQ(campaign["start"], "2027-03-02T00:00:00+07:00");
  // Closed by its dates is not the same as closed by the operator's switch, which stays untouched.
  EXPECT_EQ(campaign["closedByOperator"], false);
  // Exactly one row: the backwards dates were refused without leaving an edit behind.
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM content_edits WHERE section = 'campaign dates'"), 1);
}

TEST_F(ConsoleTest, ARefusedEditChangesNothingAndAGoodOneReachesTheGameAndRollsBack) {
  ASSERT_EQ(signIn().status, 200);
  // Read from the game's shop, so the comparisons below cover what players see and not just what
  // the console reports.
  const int before = shopPrice(1);
  const HttpResponse refused =
      send("POST", "/admin/api/content",
           {{"section", "tools"}, {"value", "[{\"id\": 1}]"}, {"version", 0}});
  // The value is valid JSON, but its only tool has nothing except an id, so the content check
  // refuses it.
  EXPECT_EQ(refused.status, 422);
  EXPECT_FALSE(body(refused)["error"].get<std::string>().empty());
  EXPECT_EQ(shopPrice(1), before);
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM content_edits"), 0);

  // The version is still 0, because the refused edit did not move it on.
  const HttpResponse accepted =
      send("POST", "/admin/api/content",
           {{"section", "tools"}, {"value", toolsWithPrice(1, 111).dump()}, {"version", 0}});
  ASSERT_EQ(accepted.status, 200) << accepted.body;
  EXPECT_EQ(shopPrice(1), 111);
  const json content = body(send("GET", "/admin/api/content"));
  ASSERT_EQ(content["edits"].size(), 1u);
  EXPECT_EQ(content["edits"][0]["operator"], "alice");

  // The id names the edit to undo, and the price from before it returns.
  const HttpResponse rolled =
      send("POST", "/admin/api/content/rollback", {{"id", body(accepted)["id"]}});
  ASSERT_EQ(rolled.status, 200) << rolled.body;
  EXPECT_EQ(shopPrice(1), before);
  EXPECT_EQ(send("POST", "/admin/api/content/rollback", {{"id", 99}}).status, 404);
}

TEST_F(ConsoleTest, AnAcceptedEditOutlivesARestartUntilANewContentFileComes) {
  ASSERT_EQ(signIn().status, 200);
  ASSERT_EQ(send("POST", "/admin/api/content",
                 {{"section", "tools"}, {"value", toolsWithPrice(2, 222).dump()}, {"version", 0}})
                .status,
            200);
  // Starts a second server on the same database and clock with the given content file. The old one
  // is destroyed first so that the two never share the database, and tokens_ is emptied so that
  // nothing from the old server is used again.
  const auto restart = [this](Content content) {
    ServerOptions options;
    // Port 0 lets the system pick a free port.
    options.http.port = 0;
    options.dbPath = database_->address();
    options.standIn = true;
    options.clock = clock_;
    server_.reset();
    server_ = std::make_unique<Server>(std::move(options), std::move(content));
    server_->start();
    tokens_.clear();
  };
  restart(sharedContent());
  // The file still holds the old price, so 222 can only come from the database.
  EXPECT_EQ(shopPrice(2), 222);

  // The changed file carries its own price for tool 3 and the original one for tool 2. The new
  // file wins as a whole: the stored edit of tool 2 is dropped and not merged in.
  json newFile = sharedContent().document();
  newFile["tools"] = toolsWithPrice(3, 333);
  restart(Content::fromDocument(newFile));
  EXPECT_EQ(shopPrice(3), 333);
  EXPECT_EQ(shopPrice(2), sharedContent().tool(2)->price);
}

TEST_F(ConsoleTest, TheExportCarriesTheFinishersAddressesAndIsRecorded) {
  ASSERT_EQ(signIn().status, 200);
  const HttpResponse csv = send("POST", "/admin/api/prizes/export");
  ASSERT_EQ(csv.status, 200);
  EXPECT_EQ(csv.contentType, "text/csv; charset=utf-8");
  EXPECT_NE(header(csv, "Content-Disposition").find("attachment"), std::string::npos);
  EXPECT_NE(csv.body.find("rank,fbid,finished,firstname,lastname,phone"), std::string::npos);
  // The leading line break ties the 1 to the start of a row, so the finisher must hold rank 1 and
  // not just appear somewhere.
  EXPECT_NE(csv.body.find(std::string("\r\n1,") + finisher + ","), std::string::npos) << csv.body;
  EXPECT_EQ(auditActions().front(), "finishers exported");

  const json prizes = body(send("GET", "/admin/api/prizes"));
  ASSERT_EQ(prizes["finishers"].size(), 1u);
  // The export also stamps the finishers it contained, and the prize page shows that.
  EXPECT_NE(prizes["finishers"][0]["exported"], "");
  ASSERT_EQ(send("POST", "/admin/api/prizes/mark", {{"fbid", finisher}, {"step", "sent"}}).status,
            200);
  // This player has not finished, so there is no prize to mark.
  EXPECT_EQ(send("POST", "/admin/api/prizes/mark", {{"fbid", player}, {"step", "sent"}}).status,
            404);
  // A rank that changes after the prize went out is flagged.
  sql("UPDATE players SET finished_at = (SELECT finished_at - 60000 FROM players WHERE fbid = ?), "
      "registered_at = COALESCE(registered_at, created_at) WHERE fbid = ?",
      {finisher, "100000000000003"});
  // The other player now finished 60000 ms, one minute, earlier, which moves the marked finisher
  // from rank 1 to 2. A missing row would fail here too.
  EXPECT_TRUE(prizeRow(finisher).contains("warning"));
}

TEST_F(ConsoleTest, TheFiguresCountWhatTheGameDidDayByDay) {
  ASSERT_EQ(signIn().status, 200);
  // One request donating two of tool 1, which must count as 2 in the chart and not as one
  // donation.
  EXPECT_EQ(call("send-donate.php", player, "&toolid=1&num=2")["status"], "true");
  // Every demo player registered on one day; one of them two days before.
  sql("UPDATE players SET registered_at = registered_at - 2 * 86400000 WHERE fbid = ?", {player});
  const json figures = body(send("GET", "/admin/api/figures"));
  // Keyed by name so that the checks do not depend on the order of the charts.
  std::map<std::string, json> charts;
  for (const auto& c : figures["charts"])
    charts[c["name"]] = c["rows"];
  ASSERT_EQ(charts["donations-by-tool"].size(), 1u);
  EXPECT_EQ(charts["donations-by-tool"][0]["label"], sharedContent().tool(1)->name);
  EXPECT_EQ(charts["donations-by-tool"][0]["value"], 2);
  // Moving one player back by two days gives three rows: that day with 1, the day between with 0,
  // and the day of the others. Days without registrations must appear, or the chart would close
  // the gap.
  ASSERT_EQ(charts["registrations"].size(), 3u);
  EXPECT_EQ(charts["registrations"][0]["value"], 1);
  EXPECT_EQ(charts["registrations"][1]["value"], 0);
  EXPECT_EQ(charts["zones"].size(), 5u);
  const HttpResponse svg = send("GET", "/admin/api/charts/donations-by-tool.svg");
  EXPECT_EQ(svg.contentType, "image/svg+xml");
  // The drawn chart has to carry the same label as the figures.
  EXPECT_NE(svg.body.find(sharedContent().tool(1)->name), std::string::npos);
}

TEST_F(ConsoleTest, FindsAPlayerAndShowsTheHistoryOfChanges) {
  ASSERT_EQ(signIn().status, 200);
  EXPECT_EQ(call("buy-tool.php", player, "&toolid=2")["status"], "true");
  const json found = body(send("POST", "/admin/api/players", {{"q", player}}));
  ASSERT_EQ(found["players"].size(), 1u);
  EXPECT_EQ(found["players"][0]["fbid"], player);
  EXPECT_EQ(send("POST", "/admin/api/players", {{"q", "%"}}).status, 400);  // too short
  EXPECT_EQ(auditActions().front(), "players searched");
  // Looking at a player writes to the audit, so a GET (a link, a prefetch) cannot.
  EXPECT_EQ(send("GET", "/admin/api/player?fbid=" + std::string(player)).status, 404);
  const json detail = body(send("POST", "/admin/api/player", {{"fbid", player}}));
  EXPECT_EQ(detail["registration"].count("phone"), 1u);
  // The player starts with 1500 coins and tool 2 costs 120, leaving 1380, the number the history
  // must show as well.
  EXPECT_EQ(detail["holdings"]["coins"], 1500 - 120);
  // Who and what are joined so that one search checks both the change and that the game made it.
  std::vector<std::string> changes;
  for (const auto& c : detail["history"])
    changes.push_back(c["who"].get<std::string>() + ": " + c["what"].get<std::string>());
  EXPECT_NE(std::find(changes.begin(), changes.end(), "game: coins 1500 -> 1380"), changes.end());
  EXPECT_NE(std::find(changes.begin(), changes.end(), "game: tool 2: 0 -> 1"), changes.end());
  EXPECT_EQ(auditActions().front(), "player viewed");
  EXPECT_EQ(send("POST", "/admin/api/player", {{"fbid", "1"}}).status, 404);
  // The run as it stands now, not as of the player's last request.
  advanceHours(3);
  // The player sends nothing in these three hours, so the longer distance must be worked out when
  // the operator looks.
  const json later = body(send("POST", "/admin/api/player", {{"fbid", player}}));
  EXPECT_GT(later["run"]["kilometer"].get<double>(), detail["run"]["kilometer"].get<double>());
}

// Runs the same fixture with a server told that it stands behind TLS.
class ConsoleBehindTlsTest : public ConsoleTest {
  void configure(ServerOptions& options) override { options.admin.behindTls = true; }
};

TEST_F(ConsoleBehindTlsTest, TheCookieTravelsOverTlsOnly) {
  const HttpResponse r = signIn();
  ASSERT_EQ(r.status, 200);
  // The counterpart of the plain server's cookie, which must not say Secure because a browser
  // would then hold it back over plain HTTP.
  EXPECT_NE(header(r, "Set-Cookie").find("; Secure"), std::string::npos);
}

}  // namespace
}  // namespace lumora::server::testing
