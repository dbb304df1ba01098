#include "screens/run/run_panels.hpp"

#include "panels/bag.hpp"
#include "panels/daily.hpp"
#include "panels/job.hpp"
#include "panels/job2.hpp"
#include "panels/knowledge.hpp"
#include "panels/mission.hpp"
#include "panels/notification.hpp"
#include "panels/selectfriend.hpp"
#include "panels/shop.hpp"
#include "panels/slogan.hpp"

namespace lumora::playGame {

namespace {

using M = RunModules;

// A panel opens by becoming visible and loading its content (the quiz panels load nothing:
// their record was handed over when it came).
const PanelRow<RunModules> kPanels[] = {
    {&M::popupShop, &createPanel<shop::Shop>, "btn_shop"},
    {&M::popupBag, &createPanel<bag::Bag>, "btn_bag"},
    {&M::popupMission, &createPanel<mission::Mission>, "btn_mission"},
    {&M::popupNotification, &createPanel<notification::Notification>, "btn_message"},
    {&M::popupSlogan, &createPanel<slogan::Slogan>, "btn_slogan"},
    {&M::popupKnowledge, &createPanel<knowledge::Knowledge>, "btn_knowledge"},
    {&M::popupJob, &createPanel<job::Job>, "btn_job"},
    // The quiz of the royal project card opens from the card.
    {&M::popupJob2, &createPanel<job2::Job2>, nullptr},
    // The daily prize opens by itself when one waits.
    {&M::popupDaily, &createPanel<daily::Daily>, nullptr},
    // The friend selection opens from the missions panel.
    {&M::popupSelectfriend, &createPanel<selectfriend::SelectFriend>, nullptr},
};

}  // namespace

std::span<const PanelRow<RunModules>> runPanels() {
  return kPanels;
}

}  // namespace lumora::playGame
