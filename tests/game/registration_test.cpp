// The registration wizard as a player fills it in: which alert each page shows, what it keeps
// in reg, and what register.php receives.
#include <map>

#include "fixture.hpp"

namespace lumora::testing {
namespace {

using Texts = std::map<std::string, std::string>;

const std::string kHost = "http://127.0.0.1:8080/";

// What a player fills in on one page: field texts and the check boxes or radios pressed.
struct PageInput {
  // A sorted map: fill() types the fields in the order of their ids, not in their order on the
  // page.
  Texts fields;
  std::vector<std::string> taps;
};

// Every field and consent of pages 1 to 4 filled in.
const std::map<std::string, PageInput> kFilled = {
    {"register", {{{"firstname", "สมชาย"}, {"lastname", "ใจดี"}, {"work", "ครู"}}, {"male"}}},
    {"register2",
     {{{"day", "01"},
       {"month", "5"},
       {"year", "99"},
       {"email", "s@example.org"},
       {"phone", "0812345678"},
       {"number", "12/3"},
       {"moo", "4"}},
      {}}},
    {"register3",
     {{{"village", "หมู่บ้าน"},
       {"building", "อาคาร"},
       {"soi", "ซอย 5"},
       {"road", "ถนน"},
       {"tambon", "ตำบล"}},
      {}}},
    {"register4",
     {{{"amphoe", "อำเภอ"}, {"province", "จังหวัด"}, {"postcode", "10110"}},
      {"signCheckbox", "readCheckbox"}}},
};

class RegistrationFixture : public GameFixture {
 protected:
  // The profile is set before any page opens: page 1 insists on the full name, page 2 starts with
  // the e-mail filled in, and the final form sends the id and both names.
  void SetUp() override {
    boot();
    me().fbid = "100001";
    me().fbfullname = "สมชาย ใจดี";
    me().fbfirstname = "สมชาย";
    me().email = "s@example.org";
  }

  // Texts first, then the presses in list order. An id listed twice is pressed twice, which
  // switches a check box on and off again. A failed assertion leaves only this helper, not the
  // test that called it.
  void fill(const PageInput& input) {
    for (const auto& [id, text] : input.fields)
      ASSERT_TRUE(driver().type(id, text)) << "no field " << id;
    for (const auto& id : input.taps)
      ASSERT_TRUE(tap(id)) << "no toggle " << id;
  }
  // Fills a page and goes on to the next one.
  void pass(const std::string& page, const PageInput& input) {
    ASSERT_EQ(currentScreen(), page);
    fill(input);
    ASSERT_TRUE(tap("btn_next"));
    // The next page becomes current on the following step, not during the tap.
    step();
    // The message after the assertion is evaluated only on failure, so front() is never asked of
    // an empty list.
    ASSERT_TRUE(alerts().empty()) << alerts().front().message;
  }
  // Walks through the real pages instead of jumping to register5, so that reg holds everything the
  // earlier pages collect.
  void reachPage5() {
    go("register");
    for (const char* page : {"register", "register2", "register3", "register4"})
      pass(page, kFilled.at(page));
    ASSERT_EQ(currentScreen(), "register5");
  }
  // A missing field gives a marker text rather than "", so a test expecting an empty field cannot
  // pass because the field is gone.
  std::string fieldText(const std::string& id) {
    auto* f = dynamic_cast<engine::TextField*>(find(id));
    return f ? f->text() : "<no field " + id + ">";
  }
  bool overlayShown() { return shown("popupLoad"); }
  // Keeps overwriting out, which leaves the newest matching request; null means that none has been
  // sent.
  const engine::HttpRequest* lastRegistration() {
    const engine::HttpRequest* out = nullptr;
    for (const auto& r : net().log()) {
      if (r.url.find("register.php") != std::string::npos) out = &r;
    }
    return out;
  }
};

struct MissingCase {
  const char* name;
  const char* page;
  // Changes to the filled page: fields cleared or retyped, toggles pressed once more.
  Texts fields;
  // Appended to the page's own presses, so naming a check box here leaves it off.
  std::vector<std::string> taps;
  const char* alert;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failures instead
// of the bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) {
  *os << c.name;
}

class FirstMissingInput : public RegistrationFixture,
                          public ::testing::WithParamInterface<MissingCase> {};

TEST_P(FirstMissingInput, IsTheOnlyAlertAndThePageStays) {
  const MissingCase& c = GetParam();
  // Opens the page directly; its checks do not depend on the pages before it having been filled
  // in.
  go(c.page);
  PageInput input = kFilled.at(c.page);
  // Overwrites the filled-in value, so a case lists only what differs from a complete page.
  for (const auto& [id, text] : c.fields)
    input.fields[id] = text;
  // For SignedThenUnsigned the list becomes signCheckbox, readCheckbox, signCheckbox: signed,
  // accepted, then unsigned again.
  input.taps.insert(input.taps.end(), c.taps.begin(), c.taps.end());
  fill(input);
  ASSERT_TRUE(tap("btn_next"));
  step();

  EXPECT_EQ(currentScreen(), c.page);
  // Exactly one, even where a case leaves two inputs out: only the first gap in the page's order
  // is reported.
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].title, "Lumora 3");
  EXPECT_EQ(alerts()[0].message, c.alert);
  EXPECT_EQ(alerts()[0].buttons, std::vector<std::string>{"OK"});
  // What was typed stays where it was.
  for (const auto& [id, text] : input.fields)
    EXPECT_EQ(fieldText(id), text) << id;
}

// Four cases leave out two inputs each and so fix the order of the checks: first name before
// surname, birthday before phone, village before sub-district, district before signature. The
// others leave out a single input. The lambda turns the name into part of the test's name, so
// names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Registration, FirstMissingInput,
    ::testing::Values(
        MissingCase{"FirstNameBeforeSurname",
                    "register",
                    {{"firstname", ""}, {"lastname", ""}},
                    {},
                    "กรุณาใส่ชื่อ"},
        MissingCase{"Surname", "register", {{"lastname", ""}}, {}, "กรุณาใส่นามสกุล"},
        MissingCase{"Occupation", "register", {{"work", ""}}, {}, "กรุณาใส่อาชีพ"},
        MissingCase{"Day", "register2", {{"day", ""}, {"phone", ""}}, {}, "กรุณาใส่วันเดือนปีเกิด"},
        MissingCase{"Month", "register2", {{"month", ""}}, {}, "กรุณาใส่วันเดือนปีเกิด"},
        MissingCase{"Year", "register2", {{"year", ""}}, {}, "กรุณาใส่วันเดือนปีเกิด"},
        MissingCase{"ClearedEmail", "register2", {{"email", ""}}, {}, "กรุณาใส่อีเมลล์"},
        MissingCase{"Phone", "register2", {{"phone", ""}}, {}, "กรุณาใส่หมายเลขโทรศัพท์"},
        MissingCase{"HouseNumber", "register2", {{"number", ""}}, {}, "กรุณาใส่ บ้านเลขที่หรือหมู่ที่"},
        MissingCase{"VillageNumber", "register2", {{"moo", ""}}, {}, "กรุณาใส่หมู่บ้านหรืออาคาร"},
        MissingCase{"Village", "register3", {{"village", ""}, {"tambon", ""}}, {}, "กรุณาใส่หมู่บ้าน"},
        MissingCase{"Building", "register3", {{"building", ""}}, {}, "กรุณาใส่อาคาร"},
        MissingCase{"Lane", "register3", {{"soi", ""}}, {}, "กรุณาใส่ซอย"},
        MissingCase{"Road", "register3", {{"road", ""}}, {}, "กรุณาใส่ถนน"},
        MissingCase{"SubDistrict", "register3", {{"tambon", ""}}, {}, "กรุณาใส่ตำบลหรือแขวง"},
        MissingCase{
            "District", "register4", {{"amphoe", ""}}, {"signCheckbox"}, "กรุณาใส่อำเภอหรือเขต"},
        MissingCase{"Province", "register4", {{"province", ""}}, {}, "กรุณาใส่จังหวัด"},
        MissingCase{"Postcode", "register4", {{"postcode", ""}}, {}, "กรุณาใส่รหัสไปรษณีย์"},
        // Pressed a second time, a check box is off again.
        MissingCase{"SignedThenUnsigned", "register4", {}, {"signCheckbox"}, "กรุณาร่วมลงนาม"},
        MissingCase{"ConditionsUnread", "register4", {}, {"readCheckbox"}, "กรุณายอมรับเงื่อนไข"}),
    [](const auto& info) { return info.param.name; });

TEST_F(RegistrationFixture, AnEmptyFacebookNameBlocksPageOne) {
  // Cleared before the page opens, while all of the page's own inputs are filled in, so the
  // profile name is the only thing left to complain about.
  me().fbfullname = "";
  go("register");
  fill(kFilled.at("register"));
  ASSERT_TRUE(tap("btn_next"));
  step();
  EXPECT_EQ(currentScreen(), "register");
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "กรุณาใส่ชื่อ Facebook");
  // The name is shown, not asked for: there is no field to type it into.
  EXPECT_EQ(find("fbname"), nullptr);
  EXPECT_EQ(find("fbfullname"), nullptr);
}

TEST_F(RegistrationFixture, BlanksPassAndGenderMayStayUnchosen) {
  go("register");
  // Only an empty text counts as missing: blanks are neither trimmed nor refused, and they reach
  // reg as typed. No radio is pressed, and gender stays "".
  fill({{{"firstname", " "}, {"lastname", "  "}, {"work", " "}}, {}});
  ASSERT_TRUE(tap("btn_next"));
  step();
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(currentScreen(), "register2");
  EXPECT_EQ(appData().reg.firstname, " ");
  EXPECT_EQ(appData().reg.gender, "");
}

TEST_F(RegistrationFixture, TheReturnKeyOnlyPutsTheKeyboardAway) {
  go("register");
  ASSERT_TRUE(driver().type("firstname", "สมชาย"));
  auto* field = static_cast<engine::TextField*>(find("firstname"));
  // Typing leaves the field in editing mode, which gives the return key something to end.
  EXPECT_TRUE(field->editing());
  ASSERT_TRUE(driver().submit("firstname"));
  EXPECT_FALSE(field->editing());
  EXPECT_EQ(engine().stage().editingField(), nullptr);
  EXPECT_EQ(currentScreen(), "register");
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(appData().reg.firstname, "") << "reg takes the text when the page is left";
}

// Unlike the texts, which reach reg when the page is left, the gender is written on each press,
// with no need for btn_next. Pressing one radio also releases the other.
TEST_F(RegistrationFixture, TheGenderIsThePressedRadioAtOnce) {
  go("register");
  ASSERT_TRUE(tap("male"));
  EXPECT_EQ(appData().reg.gender, "male");
  ASSERT_TRUE(tap("female"));
  EXPECT_EQ(appData().reg.gender, "female");
  EXPECT_FALSE(static_cast<engine::Toggle*>(find("male"))->checked());
  EXPECT_TRUE(static_cast<engine::Toggle*>(find("female"))->checked());
}

TEST_F(RegistrationFixture, PageTwoKeepsTheTypedBirthdayAndRemovesItsFields) {
  go("register");
  pass("register", kFilled.at("register"));
  EXPECT_EQ(fieldText("email"), "s@example.org") << "the e-mail comes from Facebook";
  pass("register2", kFilled.at("register2"));

  const Reg& reg = appData().reg;
  // Year, month and day are joined as typed, without padding or reordering of digits: "99", "5"
  // and "01" give 99-5-01.
  EXPECT_EQ(reg.birthday, "99-5-01");
  EXPECT_EQ(reg.email, "s@example.org");
  EXPECT_EQ(reg.phone, "0812345678");
  EXPECT_EQ(reg.number, "12/3");
  EXPECT_EQ(reg.moo, "4");
  // Leaving page 2 must not disturb what page 1 stored.
  EXPECT_EQ(reg.firstname, "สมชาย");
  // The pages left have no text fields on screen any more.
  for (const char* page : {"register", "register2"}) {
    // Looks into each page's own view, since a page that has been left still exists in the
    // composer and could hold on to its fields unseen.
    const engine::Group& view = engine().composer().screen(page)->view();
    for (const char* id : {"firstname", "day", "email"})
      EXPECT_EQ(view.find(id), nullptr) << page << " still holds " << id;
  }
}

// The inputs hold the characters that have a meaning in a form body. "1+1 100%" must become
// 1%2B1+100%25: the typed plus is escaped, because a bare plus stands for a blank.
TEST_F(RegistrationFixture, PageFiveSendsTheWholeFormEncoded) {
  go("register");
  // No radio is pressed here, so the body has to carry an empty gender= rather than leave the key
  // out.
  pass("register", {{{"firstname", "A&B=C"}, {"lastname", "1+1 100%"}, {"work", "ครู"}}, {}});
  PageInput page2 = kFilled.at("register2");
  // Sent unescaped, this address would add a second fbid to the form.
  page2.fields["email"] = "x&fbid=999@example.org";
  pass("register2", page2);
  pass("register3", kFilled.at("register3"));
  pass("register4", kFilled.at("register4"));
  ASSERT_TRUE(driver().type("code1", "AB 12"));
  // No step follows: the request has to be on its way as soon as the tap returns.
  ASSERT_TRUE(tap("btn_next"));

  const engine::HttpRequest* r = lastRegistration();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->method, engine::HttpMethod::Post);
  EXPECT_EQ(r->url, kHost + "register.php?force=0");
  EXPECT_EQ(
      r->body,
      "fbid=100001&fbname=%E0%B8%AA%E0%B8%A1%E0%B8%8A%E0%B8%B2%E0%B8%A2+%E0%B9%83%E0%B8%88"
      "%E0%B8%94%E0%B8%B5&fbfirstname=%E0%B8%AA%E0%B8%A1%E0%B8%8A%E0%B8%B2%E0%B8%A2"
      "&firstname=A%26B%3DC&lastname=1%2B1+100%25&gender=&email=x%26fbid%3D999%40example.org"
      "&work=%E0%B8%84%E0%B8%A3%E0%B8%B9&birthday=99-5-01&phone=0812345678&number=12%2F3"
      "&moo=4&village=%E0%B8%AB%E0%B8%A1%E0%B8%B9%E0%B9%88%E0%B8%9A%E0%B9%89%E0%B8%B2%E0%B8%99"
      "&building=%E0%B8%AD%E0%B8%B2%E0%B8%84%E0%B8%B2%E0%B8%A3"
      "&soi=%E0%B8%8B%E0%B8%AD%E0%B8%A2+5&road=%E0%B8%96%E0%B8%99%E0%B8%99"
      "&tambon=%E0%B8%95%E0%B8%B3%E0%B8%9A%E0%B8%A5"
      "&amphoe=%E0%B8%AD%E0%B8%B3%E0%B9%80%E0%B8%A0%E0%B8%AD"
      "&province=%E0%B8%88%E0%B8%B1%E0%B8%87%E0%B8%AB%E0%B8%A7%E0%B8%B1%E0%B8%94"
      "&postcode=10110&code1=AB+12&code2=&code3=");
  // The codes are in reg and their fields are gone while the request runs.
  EXPECT_EQ(appData().reg.code1, "AB 12");
  EXPECT_EQ(find("code1"), nullptr);
  EXPECT_TRUE(overlayShown());

  // Only a "true" status marks the player as registered and leads on to the choice of a character.
  reply("register.php", R"({"status":"true"})");
  step();
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(me().register_, "true");
  EXPECT_EQ(currentScreen(), "selectcharacter");
}

// register.php refuses a text longer than it keeps, and page 5 cannot be left to mend it: no
// field takes more than the server keeps.
TEST_F(RegistrationFixture, NoFieldTakesMoreThanTheServerKeeps) {
  // The Facebook profile's names are not typed: they are cut as the form goes.
  std::string longName;
  // Each of these letters takes three bytes in UTF-8, so the test can tell a limit in characters
  // from one in bytes: 100 characters are 300 bytes here.
  for (int i = 0; i < 300; ++i)
    longName += "ก";
  me().fbfullname = longName;
  // One character more than is kept.
  me().fbfirstname = std::string(101, 'y');
  go("register");
  PageInput page1 = kFilled.at("register");
  page1.fields["firstname"] = std::string(10000, 'x');
  pass("register", page1);
  PageInput page2 = kFilled.at("register2");
  // Fourteen digits, of which ten are kept. The birthday is joined from the shortened text, giving
  // 1234567890-5-01.
  page2.fields["year"] = "12345678901234";
  pass("register2", page2);
  pass("register3", kFilled.at("register3"));
  PageInput page4 = kFilled.at("register4");
  std::string longThai;
  for (int i = 0; i < 200; ++i)
    longThai += "ก";
  // 200 letters for a field that keeps 150. The expected value is cut at 150 times the byte length
  // of one letter, 450 bytes, so no letter is split.
  page4.fields["province"] = longThai;
  pass("register4", page4);
  ASSERT_TRUE(driver().type("code1", std::string(1000, '7')));
  ASSERT_TRUE(tap("btn_next"));

  EXPECT_EQ(appData().reg.firstname, std::string(100, 'x'));
  EXPECT_EQ(appData().reg.birthday, "1234567890-5-01");
  EXPECT_EQ(appData().reg.province, longThai.substr(0, 150 * std::string("ก").size()));
  EXPECT_EQ(appData().reg.code1, std::string(64, '7'));
  const engine::HttpRequest* r = lastRegistration();
  ASSERT_NE(r, nullptr);
  // The closing & fixes where the value ends; without it a longer text would match as well.
  EXPECT_NE(r->body.find("&firstname=" + std::string(100, 'x') + "&"), std::string::npos);
  std::string encodedName;
  for (int i = 0; i < 100; ++i)
    encodedName += "%E0%B8%81";
  // The profile names never pass through a field, so their cut shows only in the body: 100 of the
  // 300 letters and 100 of the 101 y's.
  EXPECT_NE(r->body.find("&fbname=" + encodedName + "&fbfirstname=" + std::string(100, 'y') + "&"),
            std::string::npos)
      << r->body.substr(0, 200);
}

// Covers three ways to miss: a refusal, a failed request and an unreadable reply. Each has to
// remove the overlay and bring the fields back with their codes, or the player could not press
// again.
TEST_F(RegistrationFixture, ARefusalAndAFailureEachGiveTheCodesBackForAnotherPress) {
  reachPage5();
  ASSERT_TRUE(driver().type("code2", "C2"));
  ASSERT_TRUE(tap("btn_next"));
  // A second tap while the request runs lands on the overlay.
  EXPECT_FALSE(tap("btn_next"));
  EXPECT_EQ(sentCount("register.php"), 1u);

  // The refusal is the one outcome here that raises an alert. The fields come back as they were:
  // code1 empty, code2 with its text, and the player still unregistered.
  reply("register.php", R"({"status":"false"})");
  EXPECT_FALSE(overlayShown());
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, "คุณเคยลงทะเบียนไปแล้ว");
  EXPECT_EQ(currentScreen(), "register5");
  EXPECT_EQ(fieldText("code1"), "");
  EXPECT_EQ(fieldText("code2"), "C2");
  EXPECT_EQ(me().register_, "");
  // The alert has to go before the next attempt, as the check after the failure expects no alert
  // to be open.
  ASSERT_TRUE(engine().alerts().press("OK"));

  ASSERT_TRUE(driver().type("code3", "C3"));
  ASSERT_TRUE(tap("btn_next"));
  ASSERT_EQ(sentCount("register.php"), 2u);
  // code2 was typed before the first attempt and not again, so the second request shows that
  // restored text is really sent.
  EXPECT_NE(lastRegistration()->body.find("&code1=&code2=C2&code3=C3"), std::string::npos);
  failRequest("register.php");
  EXPECT_FALSE(overlayShown());
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(fieldText("code3"), "C3");

  ASSERT_TRUE(tap("btn_next"));
  ASSERT_EQ(sentCount("register.php"), 3u);
  reply("register.php", "not json");
  EXPECT_FALSE(overlayShown());
  EXPECT_EQ(fieldText("code2"), "C2");
  // After three attempts that came to nothing the form still works, and the fourth goes through
  // without any retyping.
  ASSERT_TRUE(tap("btn_next"));
  reply("register.php", R"({"status":"true"})");
  step();
  EXPECT_EQ(currentScreen(), "selectcharacter");
}

}  // namespace
}  // namespace lumora::testing
