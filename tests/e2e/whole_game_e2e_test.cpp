// The built app against the real game server's demo world, screen by screen: every screen and
// panel a player can reach, from the title screen and back to it, at five screen sizes, tapped as
// an impatient player would. A screenshot of each goes into the build tree for a person to look
// at; the test prints the folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>

#include "end_to_end.hpp"
#include "engine/content_area.hpp"

namespace e2e {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER) && \
    defined(LUMORA_E2E_SCREENSHOTS)

using nlohmann::json;
using Texts = std::vector<std::string>;

const std::string kPlayer = "100000000000001";  // สมชาย: runs, holds tools, has 15 friends
const std::string kNewcomer = "100000000000002";  // มาลี: has only signed in
const std::string kNoLike = "100000000000006";    // นภา: does not like the sponsor's page
const std::string kFinisher = "100000000000010";  // พรทิพย์: has run the whole zone
const std::string kFriend = "100000000000004";    // สุดา, สมชาย's friend

const Texts kTitleButtons{"startButton", "optionButton"};
const Texts kOptionButtons{"detailButton", "rulesButton",  "howtoButton", "rankingButton",
                           "donateButton", "doctorButton", "pageButton",  "backButton"};

// Where the menu's home button stands once a run screen is built, in content units.
constexpr std::pair<double, double> kHomeButton{32, 511};

// The screen sizes a player's phone reports: small, tall with bands, the common 16:9, a large
// one and a 4:3 tablet.
const char* const kSizes[] = {"540x960", "1080x2340", "720x1280", "1440x3200", "1536x2048"};

class WholeGameEndToEnd : public EndToEnd, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    shots_ = std::filesystem::path(LUMORA_E2E_SCREENSHOTS) / GetParam();
    // The last run's pictures go, so that every one there is from this run.
    std::error_code ignored;
    std::filesystem::remove_all(shots_, ignored);
    std::filesystem::create_directories(shots_);
    std::cout << "screenshots at " << GetParam() << ": " << shots_.string() << std::endl;
    RecordProperty("screenshots", shots_.string());
  }

  void startAs(const std::string& base, const std::string& user) {
    ASSERT_TRUE(
        startApp(LUMORA_E2E_LUMORA, base, {"--fb-user", user, "--screen", GetParam()}).started());
    settle();
  }

  // A picture the game ships beside the program, or one it downloaded into its folders.
  bool pictureFound(const std::string& file) const {
    const std::filesystem::path shipped = std::filesystem::path(LUMORA_E2E_LUMORA).parent_path();
    for (const auto& folder :
         {shipped, dir() / "app" / "documents", dir() / "app" / "caches", dir() / "app" / "tmp"}) {
      if (std::filesystem::exists(folder / file)) return true;
    }
    return false;
  }

  // The shown node with that id drawn last, the one a tap reaches; null when none is shown.
  json topmost(const std::string& id) {
    json found;
    for (auto& n : shownNodes()) {
      if (n.value("id", json()) == id) found = std::move(n);
    }
    return found;
  }
  bool enabled(const std::string& id) {
    const json n = topmost(id);
    return n.is_object() && n.value("enabled", false);
  }

  // What a player sees: the screen, texts on show, buttons that answer a tap and buttons that
  // do not; then a screenshot, numbered in the order of the tour.
  void sees(const std::string& shot, const std::string& screenName, const Texts& texts,
            const Texts& live, const Texts& dead = {}) {
    SCOPED_TRACE(shot);
    EXPECT_EQ(screen(), screenName);
    const auto nodes = shownNodes();
    auto has = [&](const std::string& key, const std::string& value) {
      for (const auto& n : nodes) {
        if (n.value(key, json()) == value) return true;
      }
      return false;
    };
    for (const auto& t : texts)
      EXPECT_TRUE(has("text", t)) << "no text \"" << t << "\"";
    for (const auto& id : live)
      EXPECT_TRUE(enabled(id)) << id << " does not answer";
    for (const auto& id : dead) {
      EXPECT_TRUE(has("id", id)) << id << " is not shown";
      EXPECT_FALSE(enabled(id)) << id << " answers beneath a panel";
    }
    laidOut();
    for (const auto& n : nodes) {
      const std::string picture = n.value("image", "");
      EXPECT_TRUE(picture.empty() || pictureFound(picture)) << "picture missing: " << picture;
    }
    // Fades and slides finish before the picture is taken, as a player's eye waits for them.
    command({{"cmd", "advance"}, {"ms", 1000}});
    settle();
    std::ostringstream name;
    name << std::setw(2) << std::setfill('0') << ++shot_ << "-" << shot << ".png";
    const auto file = shots_ / name.str();
    EXPECT_EQ(command({{"cmd", "screenshot"}, {"path", file.string()}})["path"], file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
  }

  // What a player can read and tap is laid out cleanly: no two buttons that answer a tap
  // overlap, and every text stands inside the content area and inside its panel's card. A text's
  // line box has room for the Thai marks above and below, a quarter of its line each way, which may
  // reach past the edge; texts inside a scrolling area are clipped by it and left out.
  void laidOut() {
    engine::DeviceInfo device;
    std::sscanf(GetParam(), "%dx%d", &device.screenWidth, &device.screenHeight);
    const engine::Size content = engine::ContentArea::forDevice(device).size;
    struct Box {
      std::string name;
      double x, y, w, h;
    };
    auto box = [](const json& n, std::string name) {
      return Box{std::move(name), n.value("x", 0.0), n.value("y", 0.0), n.value("width", 0.0),
                 n.value("height", 0.0)};
    };
    std::vector<Box> taps;
    constexpr double kSlack = 0.5;
    auto within = [&](const Box& t, double x, double y, double w, double h) {
      return t.x >= x - kSlack && t.y >= y - kSlack && t.x + t.w <= x + w + kSlack &&
             t.y + t.h <= y + h + kSlack;
    };
    // A popup panel drawn on the generator's card (its first picture, 360 x 570) keeps its texts
    // on the card: 20 units in from the sides, 45 from the top, 45 from the bottom.
    auto cardOf = [](const json& n) -> std::optional<Box> {
      const json id = n.value("id", json());
      if (!id.is_string() || id.get<std::string>().rfind("popup", 0) != 0 || id == "popupLoad")
        return std::nullopt;
      const json kids = n.value("children", json::array());
      if (kids.empty() || kids[0].value("type", "") != "image") return std::nullopt;
      const json& bg = kids[0];
      const double w = bg.value("width", 0.0), h = bg.value("height", 0.0);
      if (std::abs(w - 360) > 1 || std::abs(h - 570) > 1) return std::nullopt;
      return Box{id.get<std::string>(), bg.value("x", 0.0) + 20, bg.value("y", 0.0) + 45, 320, 480};
    };
    std::optional<Box> card;
    std::function<void(const json&, bool)> walk = [&](const json& n, bool scrolled) {
      if (!n.value("visible", true)) return;
      const std::optional<Box> outer = card;
      if (auto own = cardOf(n)) card = own;
      const std::string type = n.value("type", "");
      if (type == "button" && n.value("enabled", false)) {
        const json id = n.value("id", json());
        taps.push_back(box(n, id.is_string() ? id.get<std::string>() : n.value("image", "")));
      }
      if (type == "text" && !scrolled && !n.value("text", "").empty()) {
        Box t = box(n, n.value("text", ""));
        const std::size_t lines = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::count(t.name.begin(), t.name.end(), '\n') + 1));
        const double marks = t.h / static_cast<double>(lines) / 4;
        t.y += marks;
        t.h -= 2 * marks;
        EXPECT_TRUE(within(t, 0, 0, content.width, content.height))
            << "\"" << t.name << "\" leaves the content area: (" << t.x << ", " << t.y << ", "
            << t.w << " x " << t.h << ")";
        if (card) {
          EXPECT_TRUE(within(t, card->x, card->y, card->w, card->h))
              << "\"" << t.name << "\" leaves the card of " << card->name << ": (" << t.x << ", "
              << t.y << ", " << t.w << " x " << t.h << ")";
        }
      }
      for (const auto& c : n.value("children", json::array()))
        walk(c, scrolled || type == "scroll");
      card = outer;
    };
    walk(command({{"cmd", "tree"}}).value("tree", json::object()), false);
    for (std::size_t i = 0; i < taps.size(); ++i) {
      for (std::size_t j = i + 1; j < taps.size(); ++j) {
        const Box& a = taps[i];
        const Box& b = taps[j];
        const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        EXPECT_FALSE(w > kSlack && h > kSlack)
            << a.name << " and " << b.name << " overlap by " << w << " x " << h;
      }
    }
  }

  // A tap that must reach its button, then the requests it started.
  void press(const std::string& id) {
    ASSERT_EQ(tap(id), id);
    settle();
  }
  // The second of two quick taps meets the loading overlay, so one request goes.
  void pressTwice(const std::string& id) {
    ASSERT_EQ(tap(id), id);
    EXPECT_EQ(tap(id), "popupLoad") << "a second tap on " << id << " got through";
    settle();
  }
  json tapAt(std::pair<double, double> at) {
    return command({{"cmd", "tap"}, {"x", at.first}, {"y", at.second}}).value("hit", json());
  }
  // One frame: a screen the last tap went to is built and sends its requests; no reply is taken
  // in before the next frame.
  void frame() { command({{"cmd", "advance"}, {"ms", 1}}); }
  // Two quick taps on a button that only changes the screen: the change happens once.
  void tapTwice(const std::string& id) {
    ASSERT_EQ(tap(id), id);
    tap(id);
    settle();
  }
  std::vector<std::string> opened() {
    return command({{"cmd", "state"}})["opened"].get<std::vector<std::string>>();
  }
  std::string alertThenOk() {
    const json open = command({{"cmd", "alerts"}})["alerts"];
    EXPECT_EQ(open.size(), 1u) << open;
    return open.empty() ? "" : onlyAlert();
  }
  int coins() { return me()["coin"].get<int>(); }

  // A player who has not liked the sponsor's page meets the gate, and may close it.
  void likeGate(const std::string& base) {
    ASSERT_NO_FATAL_FAILURE(startAs(base, kNoLike));
    sees("home", "home", {}, kTitleButtons);
    pressTwice("startButton");
    sees("home-like", "home", {}, {"likeButton", "okButton", "closeButton"}, kTitleButtons);
    press("likeButton");
    EXPECT_EQ(opened().size(), 1u) << "the sponsor's page opens in the browser";
    pressTwice("okButton");
    EXPECT_EQ(alertThenOk(), "กด Like ก่อนนะ");
    press("closeButton");
    EXPECT_FALSE(shown("popupLike"));
    EXPECT_TRUE(enabled("startButton"));
    EXPECT_EQ(quit(), 0);
  }

  // A runner who has finished is congratulated on the title screen; they cannot start again,
  // but the options still lead to the rankings and the donation.
  void finisher(const std::string& base) {
    ASSERT_NO_FATAL_FAILURE(startAs(base, kFinisher));
    pressTwice("startButton");
    EXPECT_EQ(alertThenOk(),
              "ขอแสดงความยินดี คุณเข้าเส้นชัยในลำดับที่ 1 "
              "ขอขอบคุณที่ร่วมทำความดีเพื่อพ่อกับกิจกรรม Lumoraออนไลน์ ปี 3");
    sees("home-finished", "home", {}, {"optionButton"}, {"startButton"});
    press("optionButton");
    sees("home-finished-options", "home", {}, kOptionButtons, kTitleButtons);
    press("rankingButton");
    EXPECT_EQ(screen(), "ranking");
    EXPECT_EQ(quit(), 0);
  }

  // A newcomer registers, picks a runner and a zone with a royal project, runs and answers its
  // quiz.
  void newcomerRegistersAndRuns(const std::string& base) {
    ASSERT_NO_FATAL_FAILURE(startAs(base, kNewcomer));
    auto type = [&](const std::string& id, const std::string& text) {
      command({{"cmd", "type"}, {"id", id}, {"text", text}});
    };
    pressTwice("startButton");
    type("firstname", "มาลี");
    type("lastname", "ศรีสุข");
    EXPECT_EQ(tap("female"), "female");
    type("work", "ครู");
    sees("register", "register", {"FACEBOOK", "มาลี ศรีสุข", "ชื่อ", "นามสกุล", "เพศ", "อาชีพ"},
         {"btn_next"});
    press("btn_next");
    for (const auto& [id, text] : {std::pair{"day", "01"},
                                   {"month", "5"},
                                   {"year", "2530"},
                                   {"phone", "0812345678"},
                                   {"number", "12/3"},
                                   {"moo", "4"}}) {
      type(id, text);
    }
    sees("register2", "register2", {"วัน/เดือน/ปีเกิด", "อีเมล", "โทรศัพท์", kNewcomer + "@example.com"},
         {"btn_next"});
    press("btn_next");
    for (const auto& [id, text] : {std::pair{"village", "สุขใจ"},
                                   {"building", " "},
                                   {"soi", "ซอย 5"},
                                   {"road", "พหลโยธิน"},
                                   {"tambon", "ลาดยาว"}}) {
      type(id, text);
    }
    sees("register3", "register3", {"หมู่บ้าน", "อาคาร", "ซอย", "ถนน", "ตำบล / แขวง"}, {"btn_next"});
    press("btn_next");
    type("amphoe", "จตุจักร");
    type("province", "กรุงเทพมหานคร");
    type("postcode", "10900");
    EXPECT_EQ(tap("signCheckbox"), "signCheckbox");
    EXPECT_EQ(tap("readCheckbox"), "readCheckbox");
    sees("register4", "register4", {"จังหวัด", "รหัสไปรษณีย์", "ขอพระองค์ทรงพระเจริญยิ่งยืนนาน"},
         {"btn_next"});
    press("btn_next");
    type("code1", "LUMORA");
    sees("register5", "register5", {"LUMORA"}, {"btn_next"});
    pressTwice("btn_next");
    ASSERT_EQ(screen(), "selectcharacter");
    EXPECT_EQ(tap("nextButton"), "nextButton");
    EXPECT_EQ(tap("nextButton"), "nextButton");
    sees("selectcharacter", "selectcharacter", {}, {"backButton", "nextButton", "chooseButton"});
    EXPECT_EQ(topmost("character").value("image", ""), "assets/cha3.png");
    pressTwice("chooseButton");
    sees("selectrun", "selectrun", {}, {"zone1", "zone2", "zone3", "zone4", "zone5"});
    pressTwice("zone3");
    const Texts runButtons{"btn_home",  "btn_map",     "btn_mission", "btn_bag",       "btn_shop",
                           "btn_drink", "btn_message", "btn_slogan",  "btn_knowledge", "btn_job"};
    sees("playGame-daily", "playGame", {"เหรียญทอง", "แปรงสีฟัน", "รองเท้าวิ่ง"}, {"backButton"},
         runButtons);
    press("backButton");
    sees("playGame", "playGame", {"นครราชสีมา", "ชัยภูมิ", "x 50", "มาลี"}, runButtons);

    press("btn_job");
    sees("playGame-job", "playGame", {"โครงการอันเนื่องมาจากพระราชดำริ จังหวัดนครราชสีมา"},
         {"moreButton", "shareButton", "goquizButton", "backButton"}, {"btn_job", "btn_home"});
    press("goquizButton");
    sees("playGame-job2", "playGame", {"ฝนหลวงช่วยแก้ปัญหาใด", "ภัยแล้ง", "คลื่นยักษ์"},
         {"aButton", "bButton", "backButton"}, {"btn_job", "btn_home"});
    pressTwice("aButton");
    EXPECT_EQ(alertThenOk(), "ตอบถูก ได้รับเหรียญทอง 50");
    EXPECT_EQ(coins(), 100);
    press("btn_home");
    sees("home-again", "home", {}, kTitleButtons);
    EXPECT_EQ(quit(), 0);
  }

  // The options menu, its picture pages and its links, for a signed-in player.
  void optionsMenu() {
    pressTwice("optionButton");
    sees("option", "home", {}, kOptionButtons, kTitleButtons);
    // The picture pages: each opens on its first page, pages on and closes with the menu usable.
    struct Pages {
      const char* button;
      const char* panel;
      const char* first;
      const char* second;
    };
    for (const Pages& p :
         {Pages{"detailButton", "popupCampaigndetail", "assets/campaigndetail-bg1.png",
                "assets/campaigndetail-bg2.png"},
          Pages{"rulesButton", "popupPrize", "assets/bg-prize1.png", "assets/bg-prize2.png"},
          Pages{"howtoButton", "popupHowtoplay", "assets/bg-manual1.png",
                "assets/bg-manual2.png"}}) {
      SCOPED_TRACE(p.panel);
      press(p.button);
      EXPECT_EQ(withImage(p.first).size(), 1u);
      sees(std::string("option-") + p.panel, "home", {},
           {"gobackButton", "nextButton", "backButton"}, {"rankingButton"});
      EXPECT_EQ(tap("nextButton"), "nextButton");
      EXPECT_EQ(withImage(p.second).size(), 1u);
      press("gobackButton");
      EXPECT_FALSE(shown(p.panel));
      EXPECT_TRUE(enabled("rankingButton"));
    }
    press("doctorButton");
    sees("option-popupTalkdoctor", "home", {},
         {"linkButton1", "linkButton4", "linkButton7", "backButton"}, {"rankingButton"});
    press("linkButton7");
    press("backButton");
    press("pageButton");
    EXPECT_EQ(opened().size(), 2u) << "a doctor's site and the sponsor's page";
  }

  // Rankings: a type tapped while the first load runs waits behind the overlay.
  void rankings() {
    ASSERT_EQ(tap("rankingButton"), "rankingButton");
    frame();
    EXPECT_EQ(tap("type2"), "popupLoad");
    settle();
    sees("ranking", "ranking", {"สมชาย ใจดี"}, {"type1", "type2", "type3", "backButton"});
    EXPECT_TRUE(shown("rankRow10"));
    pressTwice("type3");
    sees("ranking-donated", "ranking", {"พรทิพย์ สายทอง"}, {"type1", "type2", "backButton"});
    press("backButton");
    sees("option-back", "home", {}, kOptionButtons, kTitleButtons);
  }

  // Donation: two toothbrushes given, the page loaded again without them. The screen loads its
  // first page behind the overlay.
  void donation() {
    ASSERT_EQ(tap("donateButton"), "donateButton");
    frame();
    EXPECT_EQ(tap("gobackButton"), "popupLoad");
    settle();
    sees("donate", "donate", {"21", "แปรงสีฟัน", "ไหมขัดฟัน", "รองเท้าวิ่ง"},
         {"gobackButton", "detailButton", "donateButton1", "donateButton2", "donateButton3",
          "backButton", "nextButton"});
    press("donateButton1");
    EXPECT_EQ(tap("plusButton"), "plusButton");
    EXPECT_EQ(tap("plusButton"), "plusButton");
    sees("donate-more", "donate", {"x 2", "แปรงสีฟัน"}, {"okButton", "plusButton", "delButton"},
         {"gobackButton", "detailButton", "donateButton1"});
    pressTwice("okButton");
    EXPECT_EQ(alertThenOk(), "ขอบคุณที่ร่วมบริจาคอุปกรณ์");
    EXPECT_FALSE(shown("popupDonatemore"));
    EXPECT_TRUE(hasText("23"));
    EXPECT_FALSE(hasText("แปรงสีฟัน"));
    press("detailButton");
    sees("donate-detail", "donate", {}, {"backButton"}, {"gobackButton", "donateButton1"});
    press("backButton");
    press("gobackButton");
    ASSERT_EQ(screen(), "home");
    press("backButton");
    sees("home-options-closed", "home", {}, kTitleButtons);
  }

  // The run screen and each of its panels, opened and closed in turn.
  void runScreenAndPanels() {
    // The run screen builds behind the overlay: a touch where its home button will stand meets
    // the overlay.
    ASSERT_EQ(tap("startButton"), "startButton");
    frame();
    EXPECT_EQ(tapAt(kHomeButton), "popupLoad");
    settle();
    ASSERT_EQ(screen(), "playGame");
    if (shown("popupDaily")) press("backButton");
    const Texts playerButtons{"btn_home",  "btn_map",     "btn_mission", "btn_bag",      "btn_shop",
                              "btn_drink", "btn_message", "btn_slogan",  "btn_knowledge"};
    sees("run", "playGame", {"สมุทรสงคราม", "เพชรบุรี", "สมชาย"}, playerButtons);
    struct RunPanel {
      const char* button;
      const char* panel;
      Texts texts;
      const char* close;
    };
    for (const RunPanel& p : {RunPanel{"btn_shop", "popupShop", {"แปรงสีฟัน", "100"}, "gobackButton"},
                              RunPanel{"btn_bag", "popupBag", {"ไหมขัดฟัน", "x1"}, "gobackButton"},
                              RunPanel{"btn_message", "popupNotification", {}, "gobackButton"},
                              RunPanel{"btn_slogan", "popupSlogan", {}, "backButton"},
                              RunPanel{"btn_knowledge", "popupKnowledge", {}, "backButton"}}) {
      SCOPED_TRACE(p.panel);
      ASSERT_EQ(tap(p.button), p.button);
      EXPECT_NE(tap(p.button), p.button) << "the panel's button is asleep while it is open";
      settle();
      EXPECT_TRUE(shown(p.panel));
      sees(std::string("run-") + p.panel, "playGame", p.texts, {p.close}, {"btn_home", p.button});
      press(p.close);
      EXPECT_FALSE(shown(p.panel));
      EXPECT_TRUE(enabled(p.button));
    }
    pressTwice("btn_mission");
    // The toothbrushes went to the campaign: the mission misses them again.
    sees("run-popupMission", "playGame", {"แปรงสีฟัน", "0 / 2", "1 / 1", "ยาสีฟัน"},
         {"checkButton", "helpButton1", "helpButton3"}, {"btn_home"});
    press("helpButton3");
    sees("run-popupSelectfriend", "playGame", {"ยาสีฟัน", "x 1", "วิชัย", "ปิยะนุช"},
         {"okButton", "plusButton"}, {"checkButton"});
    press("backButton");
    EXPECT_TRUE(enabled("checkButton"));
    press("backButton");
  }

  // The map, a friend's run by the friend strip, and back to the title screen.
  void mapAndFriendRun() {
    tapTwice("btn_map");
    sees("map", "map", {}, {"gobackButton"});
    tapTwice("gobackButton");
    ASSERT_EQ(screen(), "playGame");

    press("btn_right");
    command({{"cmd", "advance"}, {"ms", 300}});
    // Through the relay screen, then the friend's run loads behind the overlay.
    ASSERT_EQ(tap("thumb_" + kFriend), "thumb_" + kFriend);
    frame();
    frame();
    EXPECT_EQ(tapAt(kHomeButton), "popupLoad");
    settle();
    sees("viewFriend", "viewFriend", {"x 1,550", "สุดา"}, {"btn_home", "btn_drink"});
    pressTwice("btn_drink");
    EXPECT_EQ(alertThenOk(), "ส่งน้ำแล้ว");
    tapTwice("btn_home");
    ASSERT_EQ(screen(), "playGame");
    press("btn_home");
    sees("home-from-run", "home", {}, kTitleButtons);
  }

  // The campaign has closed: the title screen says so and stays shut.
  void closedCampaign() {
    const auto content =
        std::filesystem::path(LUMORA_E2E_LUMORA_SERVER).parent_path() / "content" / "lumora.json";
    std::ifstream in(content);
    json closed = json::parse(in, nullptr, false);
    ASSERT_TRUE(closed.is_object()) << content;
    closed["campaign"]["open"] = false;
    const auto closedFile = dir() / "closed.json";
    std::ofstream(closedFile) << closed.dump();
    const std::string closedBase =
        startDemoServer(LUMORA_E2E_LUMORA_SERVER, {"--content", closedFile.string()});
    ASSERT_FALSE(closedBase.empty()) << "lumora-server did not come up with the closed campaign";
    ASSERT_NO_FATAL_FAILURE(startAs(closedBase, kPlayer));
    pressTwice("startButton");
    EXPECT_TRUE(shown("popupCloseapp"));
    sees("home-closed", "home", {}, {}, kTitleButtons);
    EXPECT_EQ(quit(), 0);
  }

  std::filesystem::path shots_;
  int shot_ = 0;
};

TEST_P(WholeGameEndToEnd, EveryScreenAndPanelIsReachedFromTheTitleScreenAndBack) {
  const std::string base = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(base.empty()) << "lumora-server did not come up";
  ASSERT_NO_FATAL_FAILURE(likeGate(base));
  ASSERT_NO_FATAL_FAILURE(finisher(base));
  ASSERT_NO_FATAL_FAILURE(newcomerRegistersAndRuns(base));
  // The demo player, who runs and holds tools, goes everywhere else on one sign-in.
  ASSERT_NO_FATAL_FAILURE(startAs(base, kPlayer));
  ASSERT_NO_FATAL_FAILURE(optionsMenu());
  ASSERT_NO_FATAL_FAILURE(rankings());
  ASSERT_NO_FATAL_FAILURE(donation());
  ASSERT_NO_FATAL_FAILURE(runScreenAndPanels());
  ASSERT_NO_FATAL_FAILURE(mapAndFriendRun());
  EXPECT_EQ(quit(), 0);
  ASSERT_NO_FATAL_FAILURE(closedCampaign());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeGameEndToEnd, ::testing::ValuesIn(kSizes),
                         [](const auto& size) { return std::string(size.param); });

#endif
}  // namespace
}  // namespace e2e
