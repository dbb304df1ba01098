/*
 * Shows a fixed page with one back button, 215 below the centre, that closes it; it keeps no state
 * of its own.
 */
#include "panels/donation/donation_info.hpp"

#include "app/game.hpp"

namespace lumora::donation_info {

namespace {
constexpr float kBackBelowCentre = 215;
}  // namespace

DonationInfo::DonationInfo(Game& game)
    : Panel(game, "popupDonatedetail", "assets/donatedetail-bg.png") {
  const AppData& a = game.appData;
  addButton("backButton", {"assets/back-button.png", ""}, a.xCo, a.yCo + kBackBelowCentre,
            [this] { close(); });
}

}  // namespace lumora::donation_info
