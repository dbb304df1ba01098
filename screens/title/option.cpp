/*
 * Builds the options menu and the information panels it opens. Buttons either reveal a panel
 * through its weak slot in game.title, move to another screen, or open the sponsor's mobile page
 * in the browser. The panels are made once, with the menu, and a press only makes one visible.
 */
#include "screens/title/option.hpp"

#include "app/game.hpp"
#include "screens/title/campaigndetail.hpp"
#include "screens/title/howtoplay.hpp"
#include "screens/title/prize.hpp"
#include "screens/title/talkdoctor.hpp"

namespace lumora::option {

namespace {
// The menu column from its first button down; the back button sits apart near the bottom.
constexpr float kFirstAboveCentre = 120;
// Seven buttons at this step run from 120 above the centre to 90 below it (-120 + 6 * 35), which
// leaves 110 before the back button at 200.
constexpr float kGap = 35;
constexpr float kBackBelowCentre = 200;

// The information panels, bottom to top, above the menu's buttons.
const PanelRow<TitleModules> kPanels[] = {
    {&TitleModules::popupCampaigndetail, &createPanel<campaigndetail::Campaigndetail>},
    {&TitleModules::popupTalkdoctor, &createPanel<talkdoctor::Talkdoctor>},
    {&TitleModules::popupHowtoplay, &createPanel<howtoplay::Howtoplay>},
    {&TitleModules::popupPrize, &createPanel<prize::Prize>}};
}  // namespace

Option::Option(Game& game) : Panel(game, "popupOption", "assets/option-popup.png") {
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
  float y = a.yCo - kFirstAboveCentre;
  for (const Row& row : menu) {
    addButton(row.id, {row.picture, ""}, a.xCo, y, row.onRelease);
    y += kGap;
  }
  addButton("backButton", {"assets/back-button.png", ""}, a.xCo, a.yCo + kBackBelowCentre,
            [this] { onBack(); });

  // This comes after the buttons so that the panels lie above them, and it goes with the
  // game.title slots that show() reads.
  createPanels<TitleModules>(game, *this, game.title, kPanels);
}

void Option::show(engine::WeakRef<Panel> TitleModules::*slot) {
  Panel* panel = (game_.title.*slot).get();
  // An empty slot must return before disableButton(), or the menu would lose its buttons with no
  // panel in front of it.
  if (!panel) return;
  panel->visible = true;
  disableButton();
}

void Option::goTo(const std::string& screen) {
  game_.appData.stopsound(1);
  game_.appData.playsound(3);
  game_.engine.composer().gotoScreen(screen);
}

void Option::onBack() {
  // The title screen's buttons are given back before the menu hides; a Home that is gone is
  // skipped.
  if (HomeOps* home = game_.title.home.get()) home->enableButton();
  visible = false;
}

}  // namespace lumora::option
