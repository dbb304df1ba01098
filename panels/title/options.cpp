/*
 * Runs the options menu, whose buttons open an information panel, change the screen or open the
 * sponsor's page in the browser. The constructor builds the buttons and then the panels, which are
 * kept in game.title and start from show(). While one is open the menu's buttons are disabled, and
 * the panel has to enable them again when it closes. The back button does the same for the home
 * screen.
 */
#include "panels/title/options.hpp"

#include "app/game.hpp"
#include "panels/title/campaign_page.hpp"
#include "panels/title/doctor_links.hpp"
#include "panels/title/how_to_play.hpp"
#include "panels/title/prizes_page.hpp"

namespace lumora::options {

namespace {
// The menu column from its first button down; the back button sits apart near the bottom.
constexpr float kFirstAboveCentre = 120;
constexpr float kGap = 35;
constexpr float kBackBelowCentre = 200;

// The information panels, bottom to top, above the menu's buttons.
const PanelRow<TitleModules> kPanels[] = {
    {&TitleModules::popupCampaigndetail, &createPanel<campaign_page::CampaignPage>},
    {&TitleModules::popupTalkdoctor, &createPanel<doctor_links::DoctorLinks>},
    {&TitleModules::popupHowtoplay, &createPanel<how_to_play::HowToPlay>},
    {&TitleModules::popupPrize, &createPanel<prizes_page::PrizesPage>}};
}  // namespace

Options::Options(Game& game) : Panel(game, "popupOption", "assets/option-popup.png") {
  const AppData& a = game.appData;
  struct Row {
    const char* id;
    const char* picture;
    std::function<void()> onRelease;
  };
  const Row menu[] = {
      {"detailButton", "assets/campaigndetail-button.png",
       [this] { show(&TitleModules::popupCampaigndetail); }},
      {"rulesButton", "assets/rules-button.png", [this] { show(&TitleModules::popupPrize); }},
      {"howtoButton", "assets/howto-button.png", [this] { show(&TitleModules::popupHowtoplay); }},
      {"rankingButton", "assets/ranking-button.png", [this] { goTo("ranking"); }},
      {"donateButton", "assets/donate-button.png", [this] { goTo("donate"); }},
      {"doctorButton", "assets/doctor-button.png",
       [this] { show(&TitleModules::popupTalkdoctor); }},
      {"pageButton", "assets/pagezorvik-button.png",
       [this] { game_.engine.browser().open(game_.appData.settings.sponsorMobilePageUrl); }}};
  // Seven buttons 35 apart run from 120 above the centre to 90 below it, which keeps them clear of
  // the back button at 200.
  float y = a.yCo - kFirstAboveCentre;
  for (const Row& row : menu) {
    addButton(row.id, {row.picture, ""}, a.xCo, y, row.onRelease);
    y += kGap;
  }
  addButton("backButton", {"assets/back-button.png", ""}, a.xCo, a.yCo + kBackBelowCentre,
            [this] { onBack(); });

  // Comes after the buttons, so that an open panel lies over them.
  createPanels<TitleModules>(game, *this, game.title, kPanels);
}

// Takes the slot as a pointer to member and looks it up at the tap, because the panels do not
// exist yet when the menu's handlers are made.
void Options::show(engine::WeakRef<Panel> TitleModules::*slot) {
  Panel* panel = (game_.title.*slot).get();
  // Leaves before disableButton: with no panel to close, nothing would enable the menu again.
  if (!panel) return;
  panel->visible = true;
  disableButton();
}

void Options::goTo(const std::string& screen) {
  game_.appData.stopsound(1);
  game_.appData.playsound(3);
  game_.engine.composer().gotoScreen(screen);
}

// Without a home screen the menu still hides itself.
void Options::onBack() {
  if (HomeOps* home = game_.title.home.get()) home->enableButton();
  visible = false;
}

}  // namespace lumora::options
