/*
 * Takes a newcomer through registration, choice of runner and choice of zone, and checks that each
 * step is refused until the one before it is done. Forms are posted URL-encoded and then compared
 * column by column with the stored player. The later tests repeat the earlier steps as set-up,
 * since a zone needs a runner and a runner needs a registration. Bad input gives an HTTP error,
 * while a step that is well-formed but not allowed gives 200 with status "false".
 */
#include "test_server.hpp"

#include "http/http_types.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

// The 23 fields in the order the app sends them.
const std::vector<std::pair<std::string, std::string>> kForm = {
    {"fbid", newcomer},
    {"fbname", "มาลี ศรีสุข"},
    {"fbfirstname", "มาลี"},
    {"firstname", "มาลี & เพื่อน"},
    {"lastname", "ศรี=สุข"},
    {"gender", "female"},
    {"email", "malee+run@example.org"},
    {"work", "ครู 100%"},
    {"birthday", "99-5-01"},
    {"phone", "081 234 5678"},
    {"number", "12/3"},
    {"moo", "4"},
    {"village", "หมู่บ้าน &fbid=1"},
    {"building", " "},
    {"soi", "ซอย 5"},
    {"road", "พหลโยธิน"},
    {"tambon", "ลาดยาว"},
    {"amphoe", "จตุจักร"},
    {"province", "กรุงเทพมหานคร"},
    {"postcode", "10900"},
    {"code1", "AB12"},
    {"code2", ""},
    {"code3", ""},
};

// The values are encoded, the keys are plain names. Without the encoding the village's "&fbid=1"
// would arrive as a second fbid field, and the "+" in the email would decode to a space.
std::string body(const std::vector<std::pair<std::string, std::string>>& form) {
  std::string out;
  for (const auto& [key, value] : form)
    out += (out.empty() ? "" : "&") + key + "=" + urlEncode(value);
  return out;
}

class OnboardingTest : public ServerTest {
 protected:
  // The signer is separate from the form's fbid, so a test can register one player with the token
  // of another.
  Reply postRegister(const std::vector<std::pair<std::string, std::string>>& form,
                     const std::string& as = newcomer) {
    return httpPost(port(), "/register.php?force=0", body(form), login(as));
  }
  // The column name is joined into the SQL because a placeholder can stand for a value but not for
  // a name. A missing row also gives an empty string, so tests for absence count rows instead.
  std::string column(const std::string& name, const std::string& fbid = newcomer) {
    std::string out;
    auto tx = server_->storage().begin(TxMode::Read);
    if (auto row = tx->queryOne("SELECT " + name + " FROM players WHERE fbid = ?", {fbid}))
      out = row->text(0);
    return out;
  }
  void registerNewcomer() { ASSERT_EQ(postRegister(kForm).json()["status"], "true"); }
};

TEST_F(OnboardingTest, RegistrationStoresEveryFieldAsTyped) {
  const Reply r = postRegister(kForm);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.json()["status"], "true");
  // The form's keys double as the column names. The single space in building and the unusual
  // birthday must come back unchanged, neither trimmed nor reformatted.
  for (const auto& [key, value] : kForm) {
    EXPECT_EQ(column(key), value) << key;
  }
  auto m = call("check-member.php", newcomer);
  EXPECT_EQ(m["register"], "true");
  EXPECT_EQ(m["character"], "false");
  EXPECT_EQ(m["zone"], "false");
}

TEST_F(OnboardingTest, ASecondRegistrationIsRefusedAndKeepsTheFirst) {
  registerNewcomer();
  auto again = kForm;
  // Index 3 is firstname; a changed value shows whether the second form overwrote the first.
  again[3].second = "อื่น";
  const Reply r = postRegister(again);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.json()["status"], "false");
  EXPECT_EQ(column("firstname"), "มาลี & เพื่อน");
  // The demo's registered players are refused the same way.
  auto theirs = kForm;
  theirs[0].second = player;
  EXPECT_EQ(postRegister(theirs, player).json()["status"], "false");
}

TEST_F(OnboardingTest, AnIncompleteFormIsBadInputAndStoresNothing) {
  auto form = kForm;
  form[16].second = "";  // tambon
  const Reply r = postRegister(form);
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.json()["error"], "tambon is empty");
  EXPECT_EQ(sqlInt("SELECT COUNT(*) FROM players WHERE fbid = ?", {std::string(newcomer)}), 0);
  // code3 may be empty, as in the full form, but not absent. tambon is filled in again below, so
  // the missing field is the one reason left for the 400.
  form.pop_back();  // code3 left out altogether
  form[16].second = "ลาดยาว";
  EXPECT_EQ(postRegister(form).status, 400);
}

TEST_F(OnboardingTest, RegistrationIsOnlyForTheSignedInPlayer) {
  auto form = kForm;
  // The token still belongs to the newcomer, so form and signer disagree and the other player's
  // stored name must survive.
  form[0].second = "100000000000013";
  EXPECT_EQ(postRegister(form).status, 401);
  EXPECT_EQ(column("firstname", "100000000000013"), "ณัฐพล");
}

TEST_F(OnboardingTest, ACharacterIsOneOfTheElevenForARegisteredPlayer) {
  EXPECT_EQ(call("create-character.php", newcomer, "&chaid=4")["status"], "false");
  registerNewcomer();
  // Just below and just above the range 1 to 11, and not a number; the two ends themselves are
  // accepted further down.
  for (const char* bad : {"0", "12", "x"}) {
    EXPECT_EQ(get(std::string("/create-character.php?force&fbid=") + newcomer + "&chaid=" + bad,
                  login(newcomer))
                  .status,
              400)
        << bad;
  }
  EXPECT_EQ(call("create-character.php", newcomer, "&chaid=11")["status"], "true");
  EXPECT_EQ(column("chaid"), "11");
  // Picked again after a lost reply, or changed: the last pick stands.
  EXPECT_EQ(call("create-character.php", newcomer, "&chaid=1")["status"], "true");
  EXPECT_EQ(column("chaid"), "1");
  EXPECT_EQ(call("check-member.php", newcomer)["character"], "true");
}

TEST_F(OnboardingTest, AZoneStartsTheRunAtItsFirstProvinceWithTheDailyPrizeDue) {
  registerNewcomer();
  EXPECT_EQ(call("send-zone.php", newcomer, "&zoneid=3&provinceid=37")["status"], "false")
      << "a runner comes first";
  call("create-character.php", newcomer, "&chaid=5");
  // Zone 3 starts at province 37, so 38 does not fit the zone and is bad input, unlike the missing
  // runner above.
  EXPECT_EQ(get(std::string("/send-zone.php?force&fbid=") + newcomer + "&zoneid=3&provinceid=38",
                login(newcomer))
                .status,
            400);
  // The same request that was refused before the runner was chosen now succeeds, so the refusal
  // left nothing in the way.
  EXPECT_EQ(call("send-zone.php", newcomer, "&zoneid=3&provinceid=37")["status"], "true");

  auto run = call("load-my-data.php", newcomer);
  EXPECT_EQ(run["zoneid"], "3");
  EXPECT_EQ(run["provinceid"], 37);
  EXPECT_EQ(run["provincestart"], "นครราชสีมา");
  EXPECT_EQ(run["provinceend"], "ชัยภูมิ");
  EXPECT_EQ(run["water"], 100);
  EXPECT_EQ(run["speed"], 40);
  EXPECT_EQ(run["currentrun"], 0);
  EXPECT_EQ(run["endrun"], 115);
  // Sent as text with one decimal, while currentrun and endrun are numbers.
  EXPECT_EQ(run["kilometer"], "0.0");
  EXPECT_EQ(run["chaid"], "5");
  auto m = call("check-member.php", newcomer);
  EXPECT_EQ(m["zone"], "true");
  EXPECT_EQ(m["daily"], "true");
}

TEST_F(OnboardingTest, TheSmallestZoneStartsItsSevenProvinceRoute) {
  registerNewcomer();
  call("create-character.php", newcomer, "&chaid=2");
  EXPECT_EQ(call("send-zone.php", newcomer, "&zoneid=4&provinceid=57")["status"], "true");
  auto run = call("load-my-data.php", newcomer);
  EXPECT_EQ(run["provinceid"], 57);
  EXPECT_EQ(run["endrun"], 90);
}

TEST_F(OnboardingTest, AChosenZoneStays) {
  registerNewcomer();
  call("create-character.php", newcomer, "&chaid=2");
  call("send-zone.php", newcomer, "&zoneid=1&provinceid=1");
  advanceHours(2);
  // The same zone again, as after a lost reply, keeps the run where it is.
  EXPECT_EQ(call("send-zone.php", newcomer, "&zoneid=1&provinceid=1")["status"], "true");
  // Two hours of running made 8.0 km. A repeat that started the run afresh would show 0.0 here.
  EXPECT_EQ(call("load-my-data.php", newcomer)["kilometer"], "8.0");
  // Province 64 is offered with a zone other than the stored one; the answer is "false" and the
  // run stays in province 1.
  EXPECT_EQ(call("send-zone.php", newcomer, "&zoneid=5&provinceid=64")["status"], "false");
  EXPECT_EQ(call("load-my-data.php", newcomer)["provinceid"], 1);
}

}  // namespace
}  // namespace lumora::server::testing
