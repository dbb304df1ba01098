/*
 * Checks the rules behind the console by calling them directly, with no server running. The
 * sign-in limiter gets its time as an argument, so waits can be checked to the millisecond without
 * sleeping. Content edits start from the shared content and yield either a new content or an error
 * text, which the tests tell apart by the variant's alternative. The CSV, chart and prize category
 * tests compare the output for small inputs worked out by hand.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

#include "admin/content_edit.hpp"
#include "admin/finisher_csv.hpp"
#include "admin/password_hash.hpp"
#include "admin/prize_categories.hpp"
#include "admin/sign_in_limiter.hpp"
#include "admin/svg_chart.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

TEST(PasswordHash, IsSaltedArgon2idAndChecksThePassword) {
  const std::string a = hashPassword("correct horse battery");
  const std::string b = hashPassword("correct horse battery");
  // Finding the prefix at position 0 means that the hash starts with it.
  EXPECT_EQ(a.rfind("$argon2id$", 0), 0u) << a;
  EXPECT_NE(a, b);  // a salt of its own
  EXPECT_TRUE(passwordMatches(a, "correct horse battery"));
  EXPECT_TRUE(passwordMatches(b, "correct horse battery"));
  EXPECT_FALSE(passwordMatches(a, "correct horse batterY"));
  EXPECT_FALSE(passwordMatches(a, ""));
  // A stored value that is not a hash counts as a mismatch and does not throw.
  EXPECT_FALSE(passwordMatches("not a hash", "correct horse battery"));
}

TEST(PasswordHash, SessionIdsAreLongAndFresh) {
  const std::string a = newSessionId(), b = newSessionId();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_NE(a, b);
}

TEST(SignInLimiter, AfterTheFreeTriesEachFailureDoublesTheWaitOfItsPairOnly) {
  SignInLimiter limiter(
      {.freeTries = 3, .firstDelayMs = 1000, .longestDelayMs = 4000, .windowMs = 60'000});
  // An empty result from begin lets the try go ahead; otherwise it holds the milliseconds left to
  // wait. A try that was let through stays in flight until failed or succeeded is called for it.
  const auto fail = [&](const std::string& name, std::int64_t at) {
    ASSERT_FALSE(limiter.begin(name, "10.0.0.1", at)) << name << " at " << at;
    limiter.failed(name, "10.0.0.1", at);
  };
  for (int i = 0; i < 3; ++i)
    fail("alice", i);
  // The third failure came at 2, so the pair waits until 1002, which is 992 away from 10.
  EXPECT_EQ(limiter.begin("alice", "10.0.0.1", 10), 992);
  fail("alice", 1002);
  // The failure at 1002 doubles the wait to 2000, ending at 3002.
  EXPECT_EQ(limiter.begin("alice", "10.0.0.1", 1003), 1999);
  fail("alice", 3002);
  fail("alice", 7002);
  // The failure at 3002 made the wait 4000. The one at 7002 would make it 8000 but is capped at
  // 4000, so it ends at 11002.
  EXPECT_EQ(limiter.begin("alice", "10.0.0.1", 7003), 3999);  // no longer than the longest
  // The same name from another address, and other names from this one, go on.
  EXPECT_FALSE(limiter.begin("alice", "10.0.0.2", 7003));
  for (int i = 0; i < 50; ++i)
    fail("made-up-" + std::to_string(i), 7100 + i);
  EXPECT_FALSE(limiter.begin("bob", "10.0.0.1", 7200));
  // A good password clears its pair, and a quiet window forgets it.
  limiter.succeeded("alice", "10.0.0.1");
  EXPECT_FALSE(limiter.begin("alice", "10.0.0.1", 7300));
  // Closes the try that the line before it opened.
  limiter.failed("alice", "10.0.0.1", 7300);
  for (int i = 0; i < 3; ++i)
    fail("carol", i);
  // Carol's third failure at 2 blocks her until 1002, so 500 is too early. By 61'000 the window of
  // 60'000 since that failure has passed.
  EXPECT_TRUE(limiter.begin("carol", "10.0.0.1", 500));
  EXPECT_FALSE(limiter.begin("carol", "10.0.0.1", 61'000));
}

TEST(SignInLimiter, TriesInFlightCountSoParallelGuessesGetOnlyTheFreeOnes) {
  SignInLimiter limiter(
      {.freeTries = 5, .firstDelayMs = 1000, .longestDelayMs = 60'000, .windowMs = 60'000});
  int started = 0;
  for (int i = 0; i < 40; ++i)
    if (!limiter.begin("alice", "10.0.0.1", 0)) ++started;
  // No try has failed yet, so the limit must come from counting the tries that have begun.
  EXPECT_EQ(started, 5);
  for (int i = 0; i < 5; ++i)
    limiter.failed("alice", "10.0.0.1", 1);
  // Five failures at 1 bring a wait of 1000: a try at 2 is held back, and the one at 1001 is let
  // through.
  EXPECT_TRUE(limiter.begin("alice", "10.0.0.1", 2));
  EXPECT_FALSE(limiter.begin("alice", "10.0.0.1", 1001));
  // The wait is long over by 5000, but the try begun at 1001 has not been reported back and still
  // holds the only place.
  EXPECT_TRUE(limiter.begin("alice", "10.0.0.1", 5000));  // one at a time past the free ones
}

TEST(FinisherCsv, QuotesWhatNeedsItAndDisarmsFormulas) {
  // Commas, quotes and line breaks call for quoting, with inner quotes doubled. Text that a
  // spreadsheet could run as a formula gets a leading apostrophe. A phone number, a lone dash and
  // a negative number also start with + or - but must stay as they are, while "+1-1" and "-2+3"
  // are sums and get the apostrophe.
  const std::string csv = csvTable({{"rank", "name"},
                                    {"1", "Somchai, \"Chai\""},
                                    {"2", "=HYPERLINK(\"x\")"},
                                    {"3", "+66 81 234 5678"},
                                    {"4", "-"},
                                    {"5", "@SUM(A1)"},
                                    {"6", "line\nbreak"},
                                    {"7", "+1-1"},
                                    {"8", "-2+3"},
                                    {"9", "-12"}});
  // The whole text is compared, so the byte order mark at the front and the CRLF after each row,
  // the last included, are part of the rule.
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "rank,name\r\n"
            "1,\"Somchai, \"\"Chai\"\"\"\r\n"
            "2,\"'=HYPERLINK(\"\"x\"\")\"\r\n"
            "3,+66 81 234 5678\r\n"
            "4,-\r\n"
            "5,'@SUM(A1)\r\n"
            "6,\"line\nbreak\"\r\n"
            "7,'+1-1\r\n"
            "8,'-2+3\r\n"
            "9,-12\r\n");
}

TEST(SvgChart, EscapesLabelsAndDrawsABarEach) {
  const std::string svg = barChartSvg("Tools <donated>", {{"a&b", 3}, {"<script>", 1}});
  EXPECT_EQ(svg.find("<script>"), std::string::npos);
  EXPECT_NE(svg.find("Tools &lt;donated&gt;"), std::string::npos);
  EXPECT_NE(svg.find("a&amp;b"), std::string::npos);
  std::size_t bars = 0;
  // Bars are counted by their fill colour, so changing that colour in the chart means changing it
  // here. The search resumes one character on so as not to find the same bar again.
  for (std::size_t at = svg.find("fill=\"#2f7d5b\""); at != std::string::npos;
       at = svg.find("fill=\"#2f7d5b\"", at + 1))
    ++bars;
  EXPECT_EQ(bars, 2u);
  EXPECT_NE(barChartSvg("Empty", {}).find("no data yet"), std::string::npos);
}

// One section of the shared content, changed by `change`, as JSON text.
std::string changed(const std::string& section, const std::function<void(json&)>& change) {
  // This is a copy, so the content shared by the tests stays as it was.
  json value = sharedContent().document()[section];
  change(value);
  return value.dump();
}

TEST(ContentEdit, RefusesWhatTheStartCheckRefusesOrWhatRunsDependOn) {
  // The name labels a failure; error is a fragment that the refusal must contain, not the whole
  // message.
  struct Case {
    const char* name;
    std::string section, value, error;
  };
  const Case cases[] = {
      {"not JSON", "tools", "[{", "tools: not JSON"},
      {"a section that is not editable", "zones", "[]", "not a section that can be edited"},
      {"the start check: a slogan without its blank", "provinces",
       changed("provinces", [](json& v) { v[0]["slogan"]["question"] = "no blank here"; }),
       "......"},
      {"a value of the wrong type", "tools",
       changed("tools", [](json& v) { v[0]["price"] = "cheap"; }), "tools"},
      {"the daily series must keep five", "daily_prizes",
       changed("daily_prizes", [](json& v) { v.erase(v.size() - 1); }), "five prizes"},
      {"a tool added", "tools",
       changed("tools",
               [](json& v) {
                 // A copy of a valid tool under another id, so that the addition itself is the
                 // thing refused.
                 json tool = v.back();
                 tool["id"] = 40;
                 v.push_back(tool);
               }),
       "not added or removed"},
      {"a tool removed", "tools", changed("tools", [](json& v) { v.erase(v.size() - 1); }),
       "tools"},
      {"a province removed", "provinces",
       changed("provinces", [](json& v) { v.erase(v.size() - 1); }), "province"},
  };
  for (const Case& c : cases) {
    const CheckedContent result = editSection(sharedContent(), c.section, c.value);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.name;
    EXPECT_NE(std::get<std::string>(result).find(c.error), std::string::npos)
        << c.name << ": " << std::get<std::string>(result);
  }
}

TEST(ContentEdit, AcceptsAGoodEditAndRestoresAnEarlierDocument) {
  const std::string tools = changed("tools", [](json& v) { v[0]["price"] = 111; });
  const CheckedContent edited = editSection(sharedContent(), "tools", tools);
  // The message is built only when the assertion fails; on success there is no string in the
  // variant to get.
  ASSERT_TRUE(std::holds_alternative<Content>(edited)) << std::get<std::string>(edited);
  const Content& next = std::get<Content>(edited);
  EXPECT_EQ(next.tool(1)->price, 111);
  // Editing one section must leave the others alone.
  EXPECT_EQ(next.document()["zones"], sharedContent().document()["zones"]);

  const CheckedContent back = restoreDocument(next, sharedContent().document().dump());
  ASSERT_TRUE(std::holds_alternative<Content>(back));
  EXPECT_EQ(std::get<Content>(back).tool(1)->price, sharedContent().tool(1)->price);
  // An empty array is valid JSON but not a content document.
  EXPECT_TRUE(std::holds_alternative<std::string>(restoreDocument(next, "[]")));
}

TEST(PrizeCategories, TheFirstFinishersOfEachGenderAndAgeGroupInOrder) {
  EXPECT_EQ(birthYear("1990-01-01"), 1990);
  EXPECT_EQ(birthYear("01/01/1990"), 1990);
  // 2533 less 543 is 1990.
  EXPECT_EQ(birthYear("2533-05-12"), 1990);  // the Buddhist era
  EXPECT_EQ(birthYear("12-5-90"), std::nullopt);
  EXPECT_EQ(birthYear(""), std::nullopt);
  const std::vector<CategoryEntrant> finishers = {{"a", "female", "1990-01-01"},
                                                  {"b", "male", "1995-01-01"},
                                                  {"c", "female", "1992-03-03"},
                                                  {"d", "female", "1960-01-01"},
                                                  {"e", "", "x"},
                                                  {"f", "male", "2010-01-01"}};
  std::map<std::string, std::vector<std::string>> got;
  // At most two per category, with ages taken in 2027. Of the women a, c and d, the third is cut.
  // In their thirties are a (37), b (32) and c (35), so c is cut there. d is 67 and f is 17, while
  // e has neither a gender nor a readable birthday and lands in both unknown groups.
  for (const PrizeCategory& c : prizeCategories(finishers, 2, 2027))
    for (std::size_t i : c.who)
      got[c.name].push_back(finishers[i].fbid);
  const std::map<std::string, std::vector<std::string>> want = {
      {"gender: female", {"a", "c"}}, {"gender: male", {"b", "f"}}, {"gender: unknown", {"e"}},
      {"age: 30-39", {"a", "b"}},     {"age: 60 and over", {"d"}},  {"age: under 20", {"f"}},
      {"age: unknown", {"e"}}};
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace lumora::server::testing
