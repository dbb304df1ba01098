// The built app against the chaos peer: a scripted route through every screen and panel while the
// network answers with faults. After every step the app must still answer, the loading overlay
// must come down once nothing is in flight, and the step must go through once the network is
// well again: no fault may leave the game crashed, hung or stuck.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>

#include "chaos_peer.hpp"
#include "end_to_end.hpp"
#include "engine/tree_json.hpp"

namespace chaos {
namespace {

// Built only where both programs are.
#if defined(LUMORA_E2E_LUMORA) && defined(LUMORA_E2E_LUMORA_SERVER)

using nlohmann::json;

constexpr const char* kNewcomer = "100000000000002";  // has only signed in
constexpr const char* kPlayer = "100000000000001";    // runs in province 4
constexpr const char* kFriend = "100000000000003";
// Tries of a step while the faults go on, before the network turns well for one more.
constexpr int kFaultyTries = 2;
// Longer than any transfer may stall, on the app's clock.
constexpr int kPastEveryTimeoutMs = 31'000;

// The seeds to walk: LUMORA_CHAOS_SEEDS="FIRST-LAST" (tests/chaos/long-run.sh), else three.
std::vector<unsigned> seeds() {
  unsigned first = 1, last = 3;
  if (const char* range = std::getenv("LUMORA_CHAOS_SEEDS")) {
    const std::string text = range;
    const auto dash = text.find('-');
    first = static_cast<unsigned>(std::stoul(text.substr(0, dash)));
    last = dash == std::string::npos ? first
                                     : static_cast<unsigned>(std::stoul(text.substr(dash + 1)));
  }
  std::vector<unsigned> out;
  for (unsigned s = first; s <= last; ++s)
    out.push_back(s);
  return out;
}

// The app has stopped answering: nothing more can be learnt from this walk.
struct AppGone : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A reply led the game away from the route as the game means it to (the campaign closed, or an
// account state that sends the player back to choosing a runner): the game starts again.
struct OffTheRoute {};
constexpr int kRestarts = 5;

// One step of the route: the taps, in order, and what shows that it went through.
struct Step {
  std::string what;
  // Ids to tap; "+id" taps a check box only when it is not checked yet.
  std::vector<std::string> taps;
  std::string screen;
  std::string shownId;      // shown once it went through; "" for none
  std::string goneId = "";  // hidden once it went through; "" for none
  bool optional = false;    // skipped when its first tap is not on offer (a one-off button)
  std::vector<std::pair<std::string, std::string>> typed = {};  // typed into fields first
  // A one-off the server may refuse quietly the second time (a share whose reward was given
  // with its reply lost): the route goes on when even the network well does not take it.
  bool refusable = false;
};

// A value of a reply shown as it came, where the screen should have shown nothing or refused it.
bool looksBroken(const std::string& text) {
  static const std::set<std::string> kRaw = {"null", "nan", "-nan", "inf", "-inf", "true", "false"};
  return kRaw.count(text) || (!text.empty() && (text.front() == '[' || text.front() == '{'));
}

class ChaosWalk : public e2e::EndToEnd, public ::testing::WithParamInterface<unsigned> {
 protected:
  json ask(const json& cmd) {
    const json reply = app().command(cmd);
    if (!reply.is_object()) throw AppGone("no answer to " + cmd.dump() + ": " + reply.dump());
    return reply;
  }
  json snapshot() {
    const json reply = ask({{"cmd", "tree"}});
    screen_ = reply.value("screen", "");
    nodes_ = engine::flattenTree(reply.value("tree", json::object()));
    walked_.insert(screen_);
    for (const auto& n : nodes_) {
      const std::string id = n.value("id", json("")).is_string() ? n["id"].get<std::string>() : "";
      if (n.value("shown", false) && id.rfind("popup", 0) == 0 && id != "popupLoad")
        walked_.insert(id);
    }
    return reply;
  }
  bool isShown(const std::string& id) const {
    for (const auto& n : nodes_) {
      if (n.value("shown", false) && n.value("id", json()) == id) return true;
    }
    return false;
  }
  // The topmost object with that id that a finger could press.
  std::optional<json> pressable(const std::string& id) const {
    std::optional<json> found;
    for (const auto& n : nodes_) {
      if (n.value("shown", false) && n.value("enabled", true) && n.value("id", json()) == id)
        found = n;
    }
    return found;
  }
  // With the network well no reply is held back, so a tap waits for what it started however
  // slow a loaded machine is; with faults a held reply would keep it waiting for nothing.
  void calm(bool well) {
    peer_->calm(well);
    settleMs_ = well ? 5000 : 400;
  }

  bool press(const std::string& tapped) {
    snapshot();
    const bool onlyToCheck = tapped.front() == '+';
    const std::string id = onlyToCheck ? tapped.substr(1) : tapped;
    const auto node = pressable(id);
    if (!node) return false;
    if (onlyToCheck && node->value("checked", false)) return true;
    ask({{"cmd", "tap"},
         {"x", (*node)["x"].get<double>() + (*node)["width"].get<double>() / 2},
         {"y", (*node)["y"].get<double>() + (*node)["height"].get<double>() / 2}});
    ask({{"cmd", "settle"}, {"timeout_ms", settleMs_}});
    return true;
  }
  json alerts() { return ask({{"cmd", "alerts"}})["alerts"]; }
  void closeAlerts() {
    for (json open = alerts(); !open.empty(); open = alerts()) {
      ++alertsSeen_;
      const json buttons = open.back().value("buttons", json::array());
      // The first button: "OK", or "try again" where the alert offers it.
      ask({{"cmd", "alert"}, {"button", buttons.empty() ? "OK" : buttons.front()}});
    }
  }
  // Every transfer ends, however it was answered: late replies go out, stalls time out.
  // A timer may send a request while the clock runs on, and it may stall in turn: a few rounds.
  void drain() {
    int pending = -1;
    for (int round = 0; round < 3 && pending != 0; ++round) {
      peer_->releaseLate();
      ask({{"cmd", "settle"}, {"timeout_ms", 400}});
      ask({{"cmd", "advance"}, {"ms", kPastEveryTimeoutMs}});
      pending = ask({{"cmd", "settle"}, {"timeout_ms", 3000}}).value("pending", -1);
    }
    EXPECT_EQ(pending, 0) << "transfers still in flight after every timeout, three times\n"
                          << peer_->recent();
  }
  // Every transfer ends and every alert is answered; an answer may start a transfer of its own
  // ("try again"), so this goes round a few times. True once nothing is left open.
  bool settleDown() {
    for (int round = 0; round < 4; ++round) {
      drain();
      if (alerts().empty()) return true;
      closeAlerts();
    }
    return false;
  }
  // After a try: nothing left half-done where the player could not get out of it.
  void checkUsable(const Step& step) {
    const bool quiet = settleDown();
    snapshot();
    if (isShown("popupCloseapp")) throw OffTheRoute{};
    if (!quiet) return;
    if (isShown("popupLoad")) {
      ADD_FAILURE() << step.what << ": the loading overlay stays up with nothing in flight\n"
                    << peer_->recent();
    }
    bool anyPressable = false;
    for (const auto& n : nodes_) {
      anyPressable = anyPressable || (n.value("type", "") == "button" && n.value("shown", false) &&
                                      n.value("enabled", false));
    }
    if (!anyPressable) ADD_FAILURE() << step.what << ": no button is left to press";
  }
  bool reached(const Step& step) {
    snapshot();
    return screen_ == step.screen && (step.shownId.empty() || isShown(step.shownId)) &&
           (step.goneId.empty() || !isShown(step.goneId));
  }

  // The screen a step starts from: where the one before it ends.
  static std::string startOf(const std::vector<Step>& route, std::size_t i) {
    return i == 0 ? "home" : route[i - 1].screen;
  }
  // Walks the route from the first step at or after resume_ that starts on the screen shown, or
  // failing that from the first one anywhere.
  void walk(const std::vector<Step>& route) {
    snapshot();
    std::size_t first = resume_;
    while (first < route.size() && startOf(route, first) != screen_)
      ++first;
    // What the last run did may not have reached the server: then an earlier step again.
    for (first = first == route.size() ? 0 : first;
         first < route.size() && startOf(route, first) != screen_;)
      ++first;
    if (first == route.size()) throw AppGone("no step of the route goes on from " + screen_);
    for (std::size_t i = first; i < route.size(); ++i) {
      const Step& step = route[i];
      resume_ = i;
      if (step.optional &&
          (snapshot(), !pressable(step.taps.front().substr(step.taps.front().front() == '+'))))
        continue;
      snapshot();
      const std::string from = screen_;
      bool done = false;
      int alertsBefore = alertsSeen_;
      for (int attempt = 0; attempt <= kFaultyTries && !done; ++attempt) {
        calm(attempt == kFaultyTries);
        alertsBefore = alertsSeen_;
        snapshot();
        // Today's prize greets the player whenever the run screen's reply says so.
        if (isShown("popupDaily") && step.shownId != "popupDaily") press("backButton");
        // A like status that did not come through opens the page-like gate: its check asks again.
        if (isShown("popupLike")) press("okButton");
        for (const auto& [id, text] : step.typed)
          ask({{"cmd", "type"}, {"id", id}, {"text", text}});
        // A tap not on offer is passed over: on a second try, what the first did may stand.
        for (const auto& id : step.taps) {
          if (!press(id)) continue;
          // A reply held from the last step arrives now, after its screen may have gone.
          peer_->releaseLate();
        }
        snapshot();
        if (isShown("popupLoad")) drain();
        closeAlerts();
        done = reached(step);
        if (!done) {
          checkUsable(step);
          done = reached(step);
        }
      }
      calm(false);
      // The screen led elsewhere, or said with an alert why it stays (a registration that went
      // through with its reply lost is refused the second time): the game is started again.
      if (!done && ((screen_ != from && screen_ != step.screen) || alertsSeen_ != alertsBefore))
        throw OffTheRoute{};
      if (!done && step.refusable) {
        ++refused_;
        continue;
      }
      if (!done) {
        std::ostringstream where;
        for (const auto& n : nodes_) {
          if (n.value("shown", false) && n.value("enabled", false))
            where << " " << n.value("id", json("?")).dump();
        }
        throw AppGone(step.what + ": not reached with the network well; on screen \"" + screen_ +
                      "\", pressable:" + where.str());
      }
      snapshot();
      for (const auto& n : nodes_) {
        const auto text = n.find("text");
        if (n.value("shown", false) && text != n.end() && text->is_string() &&
            looksBroken(text->get<std::string>()))
          ADD_FAILURE() << step.what << ": shows \"" << text->get<std::string>().substr(0, 80)
                        << "\"\n"
                        << peer_->recent();
      }
      // Drawn, so that every picture on show is decoded, downloads that were not pictures too.
      ask({{"cmd", "screenshot"}, {"path", (dir() / "step.png").string()}});
    }
  }

  void play(const std::string& user, const std::vector<Step>& route) {
    resume_ = 0;
    for (int run = 0; run <= kRestarts; ++run) {
      calm(false);
      ASSERT_TRUE(startApp(LUMORA_E2E_LUMORA, peer_->base(), {"--fb-user", user}).started());
      ask({{"cmd", "settle"}, {"timeout_ms", 2000}});
      drain();
      if (run > 0 && startOf(route, resume_) != "home") {
        // Signed in again with the network well, to go on where the last run left off.
        calm(true);
        press("startButton");
        settleDown();
        calm(false);
      }
      bool closed = false;
      try {
        walk(route);
        drain();
      } catch (const OffTheRoute&) {
        closed = true;
        ++restarts_;
      }
      EXPECT_EQ(quit(), 0) << "the app ends cleanly (a sanitizer report ends it otherwise)";
      if (!closed) return;
    }
    ADD_FAILURE() << "the game had to start again on every one of " << kRestarts + 1 << " runs";
  }

  std::unique_ptr<ChaosPeer> peer_;
  int settleMs_ = 400;
  std::string screen_;
  std::vector<json> nodes_;
  std::set<std::string> walked_;
  int alertsSeen_ = 0;
  int restarts_ = 0;
  int refused_ = 0;
  std::size_t resume_ = 0;  // the step a restart goes on from
};

const std::string kFriendThumb = std::string("thumb_") + kFriend;

// A registered player: the title's pages, then the run screen, each of its panels and screens, and
// a friend's run.
const std::vector<Step> kPlayerRoute = {
    {"options", {"optionButton"}, "home", "popupOption"},
    {"campaign pages", {"detailButton", "nextButton"}, "home", "popupCampaigndetail"},
    {"campaign closed", {"gobackButton"}, "home", "popupOption", "popupCampaigndetail"},
    {"rules", {"rulesButton"}, "home", "popupPrize"},
    {"rules closed", {"gobackButton"}, "home", "popupOption", "popupPrize"},
    {"how to play", {"howtoButton"}, "home", "popupHowtoplay"},
    {"how to play closed", {"gobackButton"}, "home", "popupOption", "popupHowtoplay"},
    {"dental advice", {"doctorButton", "linkButton1"}, "home", "popupTalkdoctor"},
    {"dental advice closed", {"backButton"}, "home", "popupOption", "popupTalkdoctor"},
    {"rankings", {"rankingButton", "type2", "type3"}, "ranking", ""},
    {"rankings left", {"backButton"}, "home", ""},
    {"donation", {"donateButton", "nextButton"}, "donate", ""},
    {"donation detail", {"detailButton"}, "donate", "popupDonatedetail"},
    {"donation detail closed", {"backButton"}, "donate", "", "popupDonatedetail"},
    // A donation whose reply was lost may have gone through: the next try can be refused.
    {"donating", {"donateButton1", "plusButton", "okButton"}, "donate", "", "", false, {}, true},
    {"donating closed", {"backButton"}, "donate", "", "popupDonatemore"},
    {"donation left", {"gobackButton"}, "home", "popupOption"},
    {"title again", {"backButton"}, "home", "", "popupOption"},
    {"start", {"startButton"}, "playGame", ""},
    {"daily prize", {"backButton"}, "playGame", "", "popupDaily", true},
    {"shop", {"btn_shop", "typeButton2", "nextButton", "buyButton1"}, "playGame", "popupShop"},
    {"shop closed", {"gobackButton"}, "playGame", "", "popupShop"},
    {"bag", {"btn_bag", "typeButton2"}, "playGame", "popupBag"},
    {"bag closed", {"gobackButton"}, "playGame", "", "popupBag"},
    {"drinking", {"btn_drink"}, "playGame", ""},
    {"notifications", {"btn_message"}, "playGame", "popupNotification"},
    {"notifications closed", {"gobackButton"}, "playGame", "", "popupNotification"},
    {"mission", {"btn_mission"}, "playGame", "popupMission"},
    {"asking friends", {"helpButton3"}, "playGame", "popupSelectfriend", "", true},
    // A friend list that did not load leaves no one to pick: the panel is closed instead.
    {"asked", {"friend_100000000000004", "okButton"}, "playGame", "", "", true},
    {"friends closed", {"backButton"}, "playGame", "", "popupSelectfriend", true},
    {"handing in", {"checkButton"}, "playGame", "popupMission", "", true},
    {"mission closed", {"backButton"}, "playGame", "", "popupMission"},
    // A quiz whose card did not load offers only its back button.
    {"knowledge", {"btn_knowledge"}, "playGame", "popupKnowledge", "", true},
    {"knowledge shared", {"shareButton"}, "playGame", "", "popupKnowledge", true, {}, true},
    {"knowledge closed", {"backButton"}, "playGame", "", "popupKnowledge", true},
    {"slogan", {"btn_slogan"}, "playGame", "popupSlogan", "", true},
    {"slogan answered", {"bButton"}, "playGame", "", "popupSlogan", true, {}, true},
    {"slogan closed", {"backButton"}, "playGame", "", "popupSlogan", true},
    {"inviting", {"btn_invite"}, "playGame", ""},
    {"map", {"btn_map"}, "map", ""},
    {"map left", {"gobackButton"}, "playGame", ""},
    // Through the map and back: a friend strip that did not load loads again.
    {"a friend's run", {"btn_map", "gobackButton", kFriendThumb}, "viewFriend", ""},
    {"water for a friend", {"btn_drink"}, "viewFriend", ""},
    {"home from a friend", {"btn_home"}, "playGame", ""},
    {"title from the run", {"btn_home"}, "home", ""},
};

// A newcomer: registration, a runner and a zone, through to the run screen.
const std::vector<Step> kNewcomerRoute = {
    {"sign-in", {"startButton"}, "register", ""},
    {"name",
     {"female", "btn_next"},
     "register2",
     "",
     "",
     false,
     {{"firstname", "มาลี"}, {"lastname", "ศรีสุข"}, {"work", "ครู"}}},
    {"birthday",
     {"btn_next"},
     "register3",
     "",
     "",
     false,
     {{"day", "01"},
      {"month", "5"},
      {"year", "2530"},
      {"phone", "0812345678"},
      {"number", "12"},
      {"moo", "4"}}},
    {"address",
     {"btn_next"},
     "register4",
     "",
     "",
     false,
     {{"village", "บ้าน"},
      {"building", "อาคาร 2"},
      {"soi", "5"},
      {"road", "พหลโยธิน"},
      {"tambon", "ลาดยาว"}}},
    {"province",
     {"+signCheckbox", "+readCheckbox", "btn_next"},
     "register5",
     "",
     "",
     false,
     {{"amphoe", "จตุจักร"}, {"province", "กรุงเทพมหานคร"}, {"postcode", "10900"}}},
    {"registering", {"btn_next"}, "selectcharacter", "", "", false, {{"code1", "LUMORA"}}},
    {"runner", {"nextButton", "chooseButton"}, "selectrun", ""},
    {"zone", {"zone1"}, "playGame", ""},
    {"first prize", {"backButton"}, "playGame", "", "popupDaily", true},
};

TEST_P(ChaosWalk, EveryScreenHoldsUnderFaults) {
  const unsigned seed = GetParam();
  SCOPED_TRACE("chaos seed " + std::to_string(seed) +
               " (again: LUMORA_CHAOS_SEEDS=" + std::to_string(seed) + ")");
  const std::string upstream = startDemoServer(LUMORA_E2E_LUMORA_SERVER);
  ASSERT_FALSE(upstream.empty()) << "lumora-server did not come up";
  peer_ = std::make_unique<ChaosPeer>(upstream, seed);
  try {
    play(kPlayer, kPlayerRoute);
    play(kNewcomer, kNewcomerRoute);
  } catch (const AppGone& gone) {
    ADD_FAILURE() << gone.what() << "\nlast requests:\n" << peer_->recent();
  }
  for (const char* expected :
       {"home", "popupOption", "ranking", "donate", "playGame", "popupShop", "popupBag",
        "popupNotification", "popupMission", "map", "viewFriend", "register", "register2",
        "register3", "register4", "register5", "selectcharacter", "selectrun"}) {
    EXPECT_TRUE(walked_.count(expected)) << expected << " was never reached";
  }
  const FaultCounts counts = peer_->counts();
  std::ostringstream figures;
  figures << "chaos seed " << seed << ":";
  for (std::size_t k = 0; k < kFaultKinds; ++k)
    figures << " " << faultName(static_cast<Fault>(k)) << "=" << counts[k];
  figures << " alerts=" << alertsSeen_ << " restarts=" << restarts_ << " refused=" << refused_
          << " walked=" << walked_.size() << " [";
  for (const auto& s : walked_)
    figures << " " << s;
  std::cout << figures.str() << " ]\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaosWalk, ::testing::ValuesIn(seeds()),
                         [](const auto& info) { return std::to_string(info.param); });

#endif

}  // namespace
}  // namespace chaos
