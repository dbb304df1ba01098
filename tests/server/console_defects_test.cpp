/*
 * Signs in as an operator, works the admin endpoints over HTTP, then checks what came of it
 * through the game's own endpoints, the admin replies and direct SQL. Content edits carry the
 * version they were made on, so the tests pass versions from one reply to the next to play
 * operators with fresh and outdated pages. Previews are checked against the live state, which they
 * must leave alone. Time comes from a test clock that advanceHours moves, so hours of running and
 * a restart at another pace can be tested without waiting.
 */
#include <gtest/gtest.h>

#include "console_fixture.hpp"

namespace lumora::server::testing {
namespace {

// Takes the array by value, so the caller's copy stays as it was and can serve several edits. A
// key the tool does not have is added, and an id that matches no tool leaves the array unchanged.
json withTool(json tools, int toolid, const std::string& key, const json& value) {
  for (auto& t : tools)
    if (t["id"] == toolid) t[key] = value;
  return tools;
}

TEST_F(ConsoleTest, TwoOperatorsEditingOneSectionLoseNothing) {
  ASSERT_EQ(signIn().status, 200);
  const json loaded = body(send("GET", "/admin/api/content"));
  // Kept for the whole test: each later publish that passes it stands for a page loaded before the
  // first edit.
  const std::int64_t version = loaded["version"];
  const json tools = toolsSection();
  ASSERT_EQ(publish("tools", withTool(tools, 1, "price", 111), version).status, 200);
  // The second operator still has the old page: refused, told what changed and shown it live.
  const HttpResponse late = publish("tools", withTool(tools, 2, "price", 222), version);
  ASSERT_EQ(late.status, 409) << late.body;
  const json conflict = body(late);
  ASSERT_EQ(conflict["changes"].size(), 1u);
  EXPECT_EQ(conflict["changes"][0]["operator"], "alice");
  EXPECT_EQ(conflict["changes"][0]["section"], "tools");
  // The live sections arrive as JSON text inside a string, so the price is searched for as text
  // here and the section is parsed before it is edited again.
  EXPECT_NE(conflict["live"]["tools"].get<std::string>().find("111"), std::string::npos);
  EXPECT_EQ(shopPrice(1), 111);
  EXPECT_NE(shopPrice(2), 222);
  // Made on the newer version, it goes through and keeps the first change.
  const json merged =
      withTool(json::parse(conflict["live"]["tools"].get<std::string>()), 2, "price", 222);
  // The edit starts from the live tools in the refusal, which already hold 111, and carries the
  // version from that same refusal. Built on the old tools it would put the first price back.
  ASSERT_EQ(publish("tools", merged, conflict["version"]).status, 200);
  EXPECT_EQ(shopPrice(1), 111);
  EXPECT_EQ(shopPrice(2), 222);
  // Another section changed since does not stand in the way.
  json notices = sharedContent().document()["notices"];
  notices["1"] = " ส่งน้ำ {num} หน่วย";
  EXPECT_EQ(publish("notices", notices, version).status, 200);
  // A preview checks and shows what the game would answer, and changes nothing.
  const json preview =
      body(send("POST", "/admin/api/content/preview",
                {{"section", "tools"}, {"value", withTool(merged, 3, "price", 333).dump()}}));
  EXPECT_FALSE(preview.contains("error"));
  EXPECT_EQ(preview["answers"]["endpoint"], "load-shop.php");
  // The previewed value prices tool 3 at 333, which must show in the third row's fourth column,
  // while the shop itself must not show 333.
  EXPECT_EQ(preview["answers"]["rows"][2][3], 333);
  EXPECT_NE(shopPrice(3), 333);
  notices["1"] = " ส่งน้ำให้ {num} หน่วย";
  const json noticePreview = body(send("POST", "/admin/api/content/preview",
                                       {{"section", "notices"}, {"value", notices.dump()}}));
  EXPECT_EQ(noticePreview["answers"]["endpoint"], "notification.php");
  // The preview fills {num} with a sample 3 and puts a sample name in front; the space that opens
  // the notice text is what separates the two.
  EXPECT_EQ(noticePreview["answers"]["rows"][0][1], "สมชาย ส่งน้ำให้ 3 หน่วย");
  EXPECT_TRUE(
      body(send("POST", "/admin/api/content/preview", {{"section", "tools"}, {"value", "[]"}}))
          .contains("error"));
  // An edit that names no version is refused rather than taken blind.
  EXPECT_EQ(
      send("POST", "/admin/api/content", {{"section", "tools"}, {"value", tools.dump()}}).status,
      400);
}

// Two edits are made, tools and then notices, and the older one is rolled back. The newer edit
// must survive, so a rollback cannot simply restore the whole content as it stood before.
TEST_F(ConsoleTest, RollingBackAnEditRestoresItsSectionOnly) {
  ASSERT_EQ(signIn().status, 200);
  const int before = shopPrice(1);
  const HttpResponse priced = publish("tools", withTool(toolsSection(), 1, "price", 111), 0);
  ASSERT_EQ(priced.status, 200);
  json notices = sharedContent().document()["notices"];
  notices["1"] = " ส่งน้ำ {num} หน่วย";
  ASSERT_EQ(publish("notices", notices, body(priced)["version"]).status, 200);

  const std::string id = std::to_string(body(priced)["id"].get<std::int64_t>());
  const json preview = body(send("GET", "/admin/api/content/rollback?id=" + id));
  ASSERT_EQ(preview["sections"].size(), 1u);
  EXPECT_EQ(preview["sections"][0]["section"], "tools");
  EXPECT_NE(preview["sections"][0]["live"], preview["sections"][0]["restored"]);
  EXPECT_EQ(shopPrice(1), 111);  // the preview changes nothing

  ASSERT_EQ(send("POST", "/admin/api/content/rollback", {{"id", body(priced)["id"]}}).status, 200);
  EXPECT_EQ(shopPrice(1), before);
  const json live = body(send("GET", "/admin/api/content"));
  // Parsed before comparing, so that only the values count and not how the text is laid out.
  EXPECT_EQ(json::parse(live["sections"]["notices"].get<std::string>()), notices);
  // The edits come newest first, and the rollback is itself recorded as an edit that names the id
  // it undid.
  EXPECT_EQ(live["edits"][0]["section"], "rollback of #" + id);
}

TEST_F(ConsoleTest, ContentTheGameCannotShowIsRefused) {
  ASSERT_EQ(signIn().status, 200);
  json link = sharedContent().document()["provinces"];
  // Only the first province with a royal entry gets a link that has a scheme and no host, so this
  // one fault is what the provinces case is refused for.
  for (auto& p : link)
    if (p.contains("royal")) {
      p["royal"]["link"] = "http://";
      break;
    }
  // No key is called "prise", so withTool adds it beside the real price, as a mistyped field would
  // be.
  json stray = withTool(toolsSection(), 1, "prise", 5);
  json notices = sharedContent().document()["notices"];
  notices["2"] = "ขอ{tool} {num} ชิ้น";
  const struct {
    const char* section;
    json value;
  } cases[] = {
      {"tools", withTool(toolsSection(), 1, "name", "   ")},
      {"tools", withTool(toolsSection(), 1, "name", std::string(10'000, 'x'))},
      {"tools", stray},
      {"provinces", link},
      {"notices", notices},
  };
  for (const auto& c : cases) {
    const HttpResponse r = publish(c.section, c.value, 0);
    EXPECT_EQ(r.status, 422) << c.section << ": " << r.body;
  }
  // Counted before the accepted edit below: five refusals must leave no row behind.
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM content_edits"), 0);
  // A Thai name of 60 characters is fine.
  std::string thai;
  // Each of these letters takes three bytes in UTF-8, so the name is 180 bytes long; a limit that
  // counted bytes as characters could refuse it.
  for (int i = 0; i < 60; ++i)
    thai += "ก";
  EXPECT_EQ(publish("tools", withTool(toolsSection(), 1, "name", thai), 0).status, 200);
}

TEST_F(ConsoleTest, ImpossibleDatesAreRefusedAndTheEffectShowsBeforeSaving) {
  ASSERT_EQ(signIn().status, 200);
  const char* end = "2030-12-31T23:59:59+07:00";
  // In turn: 30 February, 31 April, an offset of 99 hours, an offset with 60 minutes, and 29
  // February in a year that is not a leap year.
  for (const char* bad :
       {"2030-02-30T00:00:00+07:00", "2030-04-31T00:00:00+07:00", "2030-01-01T00:00:00+99:00",
        "2030-01-01T00:00:00+07:60", "2029-02-29T00:00:00+07:00"}) {
    // The bad date is the end when saving and the start when previewing, so both fields and both
    // endpoints meet each one.
    EXPECT_EQ(send("POST", "/admin/api/campaign/dates",
                   {{"start", "2026-01-01T00:00:00+07:00"}, {"end", bad}})
                  .status,
              422)
        << bad;
    EXPECT_TRUE(
        body(send("POST", "/admin/api/campaign/dates/preview", {{"start", bad}, {"end", end}}))
            .contains("error"))
        << bad;
  }
  EXPECT_EQ(openapp(), "true");
  // The test clock stands at 2027-03-01 10:00 in Thailand.
  const json closes =
      body(send("POST", "/admin/api/campaign/dates/preview",
                {{"start", "2026-01-01T00:00:00+07:00"}, {"end", "2027-03-01T09:00:00+07:00"}}));
  // The end is 09:00 and the clock stands at 10:00 the same day, so the campaign would be over by
  // an hour.
  EXPECT_EQ(closes["open"], false);
  // 2028 is a leap year, so the date is accepted; the answer is false because the start is still
  // about a year ahead.
  EXPECT_EQ(body(send("POST", "/admin/api/campaign/dates/preview",
                      {{"start", "2028-02-29T00:00:00+07:00"}, {"end", end}}))["open"],
            false);
  // An offset of -12:00 is valid; this start is noon UTC on 1 January 2026, long past on the test
  // clock.
  EXPECT_EQ(body(send("POST", "/admin/api/campaign/dates/preview",
                      {{"start", "2026-01-01T00:00:00-12:00"}, {"end", end}}))["open"],
            true);
  EXPECT_EQ(openapp(), "true");
}

TEST_F(ConsoleTest, AClosedCampaignRefusesWritesAndItsRunsStandStill) {
  ASSERT_EQ(signIn().status, 200);
  // The endpoint sends the distance as a string, hence the conversion.
  const auto km = [this] {
    return std::stod(call("load-my-data.php", player)["kilometer"].get<std::string>());
  };
  const json member = call("check-member.php", player);
  const double atClose = km();
  ASSERT_EQ(send("POST", "/admin/api/campaign", {{"closed", true}}).status, 200);
  const json refused = call("buy-tool.php", player, "&toolid=2");
  EXPECT_EQ(refused["status"], "false");
  EXPECT_EQ(refused["openapp"], "false");
  EXPECT_EQ(refused["me"]["coin"], member["coin"]);
  EXPECT_EQ(call("drink-water.php", player)["status"], "false");
  advanceHours(5);
  EXPECT_DOUBLE_EQ(km(), atClose);  // load-my-data.php answers, and the run has not moved
  EXPECT_EQ(call("check-member.php", player)["coin"], member["coin"]);

  ASSERT_EQ(send("POST", "/admin/api/campaign", {{"closed", false}}).status, 200);
  // Had the five closed hours only been held back, they would show here as a jump on the first
  // read after reopening.
  EXPECT_DOUBLE_EQ(km(), atClose);  // the closed hours are not run afterwards either
  advanceHours(1);
  EXPECT_GT(km(), atClose);
  EXPECT_EQ(call("buy-tool.php", player, "&toolid=2")["status"], "true");
}

TEST_F(ConsoleTest, PrizeMarksGoInOrderOnceAndCanBeUndone) {
  ASSERT_EQ(signIn().status, 200);
  ASSERT_EQ(send("GET", "/admin/api/prizes").status, 200);  // ranks the finisher
  const auto mark = [this](const char* step) {
    return send("POST", "/admin/api/prizes/mark", {{"fbid", finisher}, {"step", step}}).status;
  };
  const auto row = [this] { return prizeRow(finisher); };
  EXPECT_EQ(mark("received"), 409);
  EXPECT_EQ(mark("resolved"), 409);
  EXPECT_EQ(mark("sent"), 200);
  const std::string sent = row()["sent"];
  // Moves the clock so that a second mark which overwrote the first would leave a different time.
  advanceHours(1);
  EXPECT_EQ(mark("sent"), 409);
  EXPECT_EQ(row()["sent"], sent);
  EXPECT_EQ(mark("received"), 200);
  // Undo takes back the latest mark only: received is emptied and sent keeps its time.
  EXPECT_EQ(mark("undo"), 200);
  EXPECT_EQ(row()["received"], "");
  EXPECT_EQ(row()["sent"], sent);
  // A rank that changed after sending (a run found to have finished before) is flagged until an
  // operator marks it resolved.
  sql("UPDATE players SET finished_at = (SELECT finished_at - 60000 FROM players WHERE fbid = ?), "
      "registered_at = COALESCE(registered_at, created_at) WHERE fbid = ?",
      {finisher, "100000000000003"});
  // The other player now finishes 60,000 ms, one minute, ahead of the finisher, whose prize is
  // already marked sent.
  EXPECT_TRUE(row().contains("warning"));
  EXPECT_EQ(row()["resolved"], "");
  EXPECT_EQ(mark("resolved"), 200);
  EXPECT_NE(row()["resolved"], "");
  EXPECT_EQ(auditActions().front(), "rank change resolved");
}

TEST_F(ConsoleTest, SearchIgnoresCaseOnEitherDatabase) {
  ASSERT_EQ(signIn().status, 200);
  const json lower = body(send("POST", "/admin/api/players", {{"q", "example.com"}}));
  const json upper = body(send("POST", "/admin/api/players", {{"q", "EXAMPLE.COM"}}));
  // Without this, two empty results would count as equal.
  ASSERT_GT(lower["players"].size(), 1u);
  EXPECT_EQ(upper["players"], lower["players"]);
}

TEST_F(ConsoleTest, TheAuditPagesAndFilters) {
  ASSERT_EQ(signIn().status, 200);
  // Closed alternates, so each request is a real change. The 120 entries and the sign-in make 121:
  // a full page of 100, then 21.
  for (int i = 0; i < 120; ++i)
    send("POST", "/admin/api/campaign", {{"closed", i % 2 == 0}});
  const json first = body(send("GET", "/admin/api/audit"));
  ASSERT_EQ(first["entries"].size(), 100u);
  const json next = body(send("GET", "/admin/api/audit?before=" + first["more"].dump()));
  EXPECT_EQ(next["entries"].size(), 21u);  // the rest, and the sign-in
  EXPECT_FALSE(next.contains("more"));
  const json signIns = body(send("GET", "/admin/api/audit?q=SIGNED"));
  // The filter is in capitals and the action is stored in small letters, so a match shows that
  // case is ignored.
  ASSERT_EQ(signIns["entries"].size(), 1u);
  EXPECT_EQ(signIns["entries"][0]["action"], "signed in");
}

TEST_F(ConsoleTest, FinishingRanksAreUniqueAndFollowTheFinishingOrder) {
  ASSERT_EQ(signIn().status, 200);
  // Ranks counted on moments foreseen under another time scale: three share rank 11, and the
  // one who finished nine minutes later is among them.
  const std::int64_t at = sqlInt("SELECT finished_at FROM players WHERE fbid = ?", {finisher});
  const char* others[] = {"100000000000003", "100000000000004", "100000000000005"};
  // One, two and nine minutes after the finisher, in milliseconds, so the expected order is the
  // finisher and then the others as listed.
  const std::int64_t offsets[] = {60'000, 120'000, 9 * 60'000};
  for (int i = 0; i < 3; ++i) {
    sql("UPDATE players SET finished_at = ?, finish_rank = 11, registered_at = "
        "COALESCE(registered_at, created_at) WHERE fbid = ?",
        {at + offsets[i], others[i]});
  }
  sql("UPDATE players SET finish_rank = 11 WHERE fbid = ?", {finisher});
  const json finishers = body(send("GET", "/admin/api/prizes"))["finishers"];
  ASSERT_EQ(finishers.size(), 4u);
  EXPECT_EQ(finishers[0]["fbid"], finisher);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(finishers[i]["rank"], i + 1);
  EXPECT_EQ(finishers[3]["fbid"], others[2]);
  const std::string csv = send("POST", "/admin/api/prizes/export").body;
  // The line break before the number ties it to the start of a row, so the same digits elsewhere
  // in the file do not count.
  for (const char* line : {"\r\n1,", "\r\n2,", "\r\n3,", "\r\n4,"})
    EXPECT_NE(csv.find(line), std::string::npos) << line;
  // The game tells the player the same rank.
  EXPECT_EQ(call("load-myrank.php", others[2])["num"], 4);
}

TEST_F(ConsoleTest, ARestartAtAnotherTimeScaleForeseesTheFinishesAgain) {
  // Read straight from the database, because a request to the server could itself store a new
  // moment and hide what the restart did.
  const auto due = [this] {
    return sqlInt("SELECT finish_due FROM players WHERE fbid = ?", {player});
  };
  // A write stores the run with its due moment at this pace.
  advanceHours(0.1);
  ASSERT_EQ(call("buy-tool.php", player, "&toolid=2")["status"], "true");
  const std::int64_t atFirstPace = due();
  ASSERT_GT(atFirstPace, startMs);
  ServerOptions options;
  options.http.port = 0;
  options.dbPath = database_->address();
  options.standIn = true;
  options.clock = clock_;
  options.settings.time_scale = 60;
  // The old server is destroyed first; assigning alone would build the new one while the old still
  // held the same database.
  server_.reset();
  server_ = std::make_unique<Server>(std::move(options), sharedContent());
  server_->start();
  tokens_.clear();
  // Before any request: sixty times the pace finishes far sooner.
  EXPECT_LT(due(), atFirstPace);
  // Sooner, yet still after the start, so the moment was worked out anew and not just cleared to
  // zero.
  EXPECT_GT(due(), startMs);
}

}  // namespace
}  // namespace lumora::server::testing
