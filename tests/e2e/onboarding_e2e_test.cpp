// The built app against the real game server's demo world: a player who has only signed in
// registers, picks a runner and a zone, and starts running, tapping as an impatient player would.
#include <gtest/gtest.h>

#include "end_to_end.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

// A demo account that has signed in once and done nothing else.
constexpr const char* kNewcomer = "100000000000002";

class OnboardingEndToEnd : public EndToEnd {};

TEST_F(OnboardingEndToEnd, ANewPlayerRegistersPicksARunnerAndAZoneAndStartsRunning) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, base, {"--fb-user", kNewcomer}).started());
  auto type = [&](const std::string& id, const std::string& text) {
    command({{"cmd", "type"}, {"id", id}, {"text", text}});
  };
  auto shownId = [&](const std::string& id) {
    for (const auto& n : shownNodes()) {
      if (n["id"] == id) return n;
    }
    return json();
  };
  auto alerts = [&] { return command({{"cmd", "alerts"}})["alerts"]; };
  auto next = [&] {
    EXPECT_EQ(tap("btn_next"), "btn_next");
    settle();
  };

  settle();
  ASSERT_EQ(tap("startButton"), "startButton");
  settle();
  ASSERT_EQ(screen(), "register");

  // A page names what is missing and stays.
  next();
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0]["message"], "กรุณาใส่ชื่อ");
  command({{"cmd", "alert"}, {"button", "OK"}});
  type("firstname", "มาลี & ครอบครัว");
  type("lastname", "ศรีสุข");
  EXPECT_EQ(tap("female"), "female");
  type("work", "ครู 100%");
  next();
  ASSERT_EQ(screen(), "register2");

  EXPECT_EQ(shownId("email").value("text", ""), std::string(kNewcomer) + "@example.com");
  type("day", "01");
  type("month", "5");
  type("year", "2530");
  type("phone", "081 234 5678");
  type("number", "12/3");
  type("moo", "4");
  next();
  ASSERT_EQ(screen(), "register3");
  for (const auto& [id, text] : {std::pair{"village", "หมู่บ้าน a=b"},
                                 {"building", " "},
                                 {"soi", "ซอย 5"},
                                 {"road", "พหลโยธิน"},
                                 {"tambon", "ลาดยาว"}}) {
    type(id, text);
  }
  next();
  ASSERT_EQ(screen(), "register4");
  type("amphoe", "จตุจักร");
  type("province", "กรุงเทพมหานคร");
  type("postcode", "10900");
  EXPECT_EQ(tap("signCheckbox"), "signCheckbox");
  EXPECT_EQ(tap("readCheckbox"), "readCheckbox");
  next();
  ASSERT_EQ(screen(), "register5");

  type("code1", "LUMORA+3");
  // The second tap of a double tap lands on the overlay: one registration goes out.
  EXPECT_EQ(tap("btn_next"), "btn_next");
  EXPECT_EQ(tap("btn_next"), "popupLoad");
  settle();
  EXPECT_TRUE(alerts().empty()) << alerts();
  ASSERT_EQ(screen(), "selectcharacter");
  const json reg = command({{"cmd", "state"}})["appData"]["reg"];
  EXPECT_EQ(reg["birthday"], "2530-5-01");
  EXPECT_EQ(reg["gender"], "female");
  EXPECT_EQ(reg["code1"], "LUMORA+3");

  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(tap("nextButton"), "nextButton");
  EXPECT_EQ(shownId("character").value("image", ""), "assets/cha4.png");
  EXPECT_EQ(tap("chooseButton"), "chooseButton");
  EXPECT_EQ(tap("nextButton"), "popupLoad");
  settle();
  ASSERT_EQ(screen(), "selectrun");

  EXPECT_EQ(tap("zone3"), "zone3");
  EXPECT_EQ(tap("zone1"), "popupLoad");
  settle();
  ASSERT_EQ(screen(), "playGame");
  EXPECT_FALSE(shownId("popupDaily").is_null()) << "the first day's prize greets the new runner";

  const json state = command({{"cmd", "state"}});
  const json me = state["appData"]["me"];
  EXPECT_EQ(me["register"], "true");
  EXPECT_EQ(me["character"], "true");
  EXPECT_EQ(me["zone"], "true");
  EXPECT_EQ(me["chaid"], 4);
  EXPECT_EQ(me["zoneid"], 3);
  EXPECT_EQ(me["provinceid"], 37);
  EXPECT_EQ(me["provincestart"], "นครราชสีมา");
  EXPECT_EQ(me["water"], 100);
  EXPECT_EQ(state["sound"]["playing"], json::array({2}));
  EXPECT_EQ(quit(), 0);
}

#endif
}  // namespace
}  // namespace e2e
