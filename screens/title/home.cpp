#include "screens/title/home.hpp"

#include "app/facebook_calls.hpp"
#include "app/game_server.hpp"
#include "app/loading_overlay.hpp"
#include "panels/title/campaign_closed.hpp"
#include "panels/title/like_gate.hpp"
#include "panels/title/options.hpp"
#include "screens/run/run_pictures.hpp"
#include "screens/title/title_replies.hpp"

namespace lumora::home {

namespace {
constexpr float kLogoY = 120;
// The start button sits below the centre, a little to the left, with options to its right.
constexpr float kButtonsBelowCentre = 110;
constexpr float kStartLeftOfCentre = 30;
constexpr float kButtonGap = 8;
constexpr int kPictureSize = 100;

// The set-up steps in the order they must be done, each with the screen that does it.
struct SetupStep {
  std::string Member::*flag;
  const char* screen;
};
const SetupStep kSetupSteps[] = {{&Member::register_, "register"},
                                 {&Member::character, "selectcharacter"},
                                 {&Member::zone, "selectrun"}};

// The title screen's panels, bottom to top, under the loading overlay.
const PanelRow<TitleModules> kPanels[] = {
    {&TitleModules::popupOption, &createPanel<options::Options>},
    {&TitleModules::popupCloseapp, &createPanel<campaign_closed::CampaignClosed>},
    {&TitleModules::popupLike, &createPanel<like_gate::LikeGate>}};
}  // namespace

void Home::build(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  d.imageRect(view, "assets/home-bg.jpg", 360, 570).setPosition(a.xCo, a.yCo);
  engine::Image& logo = d.image(view, "assets/logo.png");
  logo.setScale(AppData::resolutionScale);
  logo.setPosition(a.xCo, kLogoY);
  buildButtons(view);

  createPanels<TitleModules>(game_, view, game_.title, kPanels);

  game_.title.home = engine::WeakRef<HomeOps>(view.lifetime(), this);
  game_.appData.playsound(1);
}

void Home::buildButtons(engine::Group& view) {
  const AppData& a = game_.appData;
  const float y = a.yCo + kButtonsBelowCentre;
  engine::Button& start =
      game_.display.button(view, "startButton", {"assets/start-button.png", ""});
  start.setScale(AppData::resolutionScale);
  start.setPosition(a.xCo - kStartLeftOfCentre, y);
  start.onRelease = [this] { press(Pending::Start); };

  engine::Button& option =
      game_.display.button(view, "optionButton", {"assets/option-button.png", ""});
  option.setScale(AppData::resolutionScale);
  option.setAnchor(0, 0.5f);
  option.setPosition(start.boundsInParent().right() + kButtonGap, y);
  option.onRelease = [this] { press(Pending::Option); };

  start_ = engine::WeakRef<engine::Button>(&start);
  option_ = engine::WeakRef<engine::Button>(&option);
}

void Home::show() {
  // Start brings up the loading overlay and leads to the run screen: their pictures are decoded
  // while the title shows.
  game_.engine.picturesAhead().want({LoadingOverlay::kPicture}, visit());
  game_.engine.picturesAhead().want(run_screen::runPictures(), visit());
}

void Home::disableButton() {
  if (engine::Button* b = start_.get()) b->setEnabled(false);
  if (engine::Button* b = option_.get()) b->setEnabled(false);
}

void Home::enableButton() {
  // A finished run has nowhere to start, but its rankings, donation and pages stay open to it.
  if (engine::Button* b = start_.get()) b->setEnabled(!finished_);
  if (engine::Button* b = option_.get()) b->setEnabled(true);
}

void Home::press(Pending action) {
  pending_ = action;
  if (finished_ && action == Pending::Option) return openOptions();
  if (game_.appData.checkMember) {
    if (action == Pending::Start) {
      goPlay();
    } else {
      openOptions();
    }
    return;
  }
  signIn_ = {};
  game_.showLoad();
  fb::login(
      game_, visit(), [this] { onLogin(); }, [this] { game_.hideLoad(); });
}

std::string Home::likesPath() const {
  return "me/likes/" + game_.appData.settings.sponsorPageId;
}

void Home::onLogin() {
  // The two replies may come in either order; the sign-in goes on once both are there.
  fb::graph(
      game_, "me", visit(),
      [this](const nlohmann::json& reply) {
        if (signIn_.over) return;
        // Without an id there is no one to sign in: as bad as no answer at all.
        signIn_.profile = decodeProfile(reply);
        if (!signIn_.profile) return graphFailed();
        if (signIn_.likes) signedIn();
      },
      [this] { graphFailed(); });
  fb::graph(
      game_, likesPath(), visit(),
      [this](const nlohmann::json& reply) {
        if (signIn_.over) return;
        signIn_.likes = likeCount(reply);
        if (signIn_.profile) signedIn();
      },
      [this] { graphFailed(); });
}

void Home::graphFailed() {
  if (signIn_.over) return;
  signIn_.over = true;
  game_.hideLoad();
  game_.alert("Post failed");
}

void Home::signedIn() {
  signIn_.over = true;
  Me& me = game_.appData.me;
  const Profile& profile = *signIn_.profile;
  me.fbid = profile.id;
  me.fbfullname = profile.name;
  me.fbfirstname = profile.first_name;
  me.email = profile.email;
  me.pic = game_.facebook->pictureUrl(me.fbid, kPictureSize);
  me.likepage = *signIn_.likes;
  game_.hideLoad();
  enableButton();
  if (*signIn_.likes == 1) {
    checkMember();
  } else {
    if (Panel* gate = game_.title.popupLike.get()) gate->visible = true;
    disableButton();
  }
}

void Home::checkMember() {
  disableButton();
  game_.getBehindLoad(
      "check-member.php", Query::player(), visit(),
      [this](const nlohmann::json& reply) { onMember(reply); },
      // Give the player the buttons back so that they can try again.
      [this] { enableButton(); });
}

void Home::onMember(const nlohmann::json& reply) {
  const auto member = decodeMember(reply);
  if (!member) return;
  if (!member->openapp) {
    if (Panel* closed = game_.title.popupCloseapp.get()) closed->visible = true;
    return;
  }
  store(game_.appData.me, *member);
  route(*member);
}

void Home::route(const Member& member) {
  for (const SetupStep& step : kSetupSteps) {
    if (member.*step.flag != "true") {
      enableButton();
      game_.engine.composer().gotoScreen(step.screen);
      return;
    }
  }
  if (member.ends != "false") {
    finished_ = true;
    enableButton();
    return loadEndGame();
  }
  game_.appData.checkMember = true;
  if (pending_ == Pending::Start) {
    goPlay();
  } else {
    openOptions();
  }
}

void Home::goPlay() {
  game_.appData.stopsound(1);
  game_.appData.playsound(2);
  enableButton();
  game_.engine.composer().gotoScreen("playGame");
}

void Home::openOptions() {
  if (Panel* panel = game_.title.popupOption.get()) panel->visible = true;
  disableButton();
}

void Home::loadEndGame() {
  game_.server.get("load-myrank.php", Query::player(), visit(),
                   [this](const nlohmann::json& reply) {
                     const auto num = decodeRank(reply);
                     if (!num) return;
                     game_.alert("ขอแสดงความยินดี คุณเข้าเส้นชัยในลำดับที่ " + *num +
                                 " ขอขอบคุณที่ร่วมทำความดีเพื่อพ่อกับกิจกรรม Lumoraออนไลน์ ปี 3");
                   });
}

}  // namespace lumora::home
