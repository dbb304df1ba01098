/*
 * Shows a picture of the advice sites with a button beside each that opens its address in the
 * browser. The buttons come from the doctorLinks setting, so that list has to follow the order of
 * the rows in the picture.
 */
#include "panels/title/doctor_links.hpp"

#include "app/game.hpp"
#include "panels/title/picture_pages.hpp"

namespace lumora::doctor_links {

namespace {
constexpr float kScale = AppData::resolutionScale + 0.1f;
constexpr float kPictureAboveCentre = 40;
constexpr float kLinksRightOfCentre = 105;
constexpr float kFirstLinkAboveCentre = 125;
constexpr float kLinkGap = 29;
constexpr float kCloseBelowCentre = 215;
}  // namespace

DoctorLinks::DoctorLinks(Game& game)
    : Panel(game, "popupTalkdoctor", "assets/talkdoctor-popup.png") {
  const AppData& a = game.appData;
  engine::Image& links = game.display.image(*this, "assets/doctor-link.png");
  links.setScale(kScale);
  links.setPosition(a.xCo, a.yCo - kPictureAboveCentre);
  const std::vector<std::string>& sites = a.settings.doctorLinks;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    // The first button is 125 above the centre and each next one 29 lower, so the seventh is 49
    // below it.
    const float y = a.yCo - kFirstLinkAboveCentre + kLinkGap * static_cast<float>(i);
    addButton("linkButton" + std::to_string(i + 1), {"assets/click-button.png", ""},
              a.xCo + kLinksRightOfCentre, y,
              [this, url = sites[i]] { game_.engine.browser().open(url); })
        .setScale(kScale);
  }
  addButton("backButton", {info::kCloseLook.picture, ""}, a.xCo, a.yCo + kCloseBelowCentre,
            [this] { onClose(); });
}

// Hands control back to the options menu, whose buttons were disabled when it opened this panel.
void DoctorLinks::onClose() {
  visible = false;
  if (Panel* option = game_.title.popupOption.get()) option->enableButton();
}

}  // namespace lumora::doctor_links
