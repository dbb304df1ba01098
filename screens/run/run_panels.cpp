#include "screens/run/run_panels.hpp"

#include "panels/run/bag.hpp"
#include "panels/run/daily.hpp"
#include "panels/run/knowledge.hpp"
#include "panels/run/mission.hpp"
#include "panels/run/notification.hpp"
#include "panels/run/royal_project_card.hpp"
#include "panels/run/royal_project_quiz.hpp"
#include "panels/run/select_friends.hpp"
#include "panels/run/shop.hpp"
#include "panels/run/slogan.hpp"

namespace lumora::run_screen {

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
    {&M::popupJob, &createPanel<royal_project_card::RoyalProjectCard>, "btn_job"},
    // The quiz of the royal project card opens from the card.
    {&M::popupJob2, &createPanel<royal_project_quiz::RoyalProjectQuiz>, nullptr},
    // The daily prize opens by itself when one waits.
    {&M::popupDaily, &createPanel<daily::Daily>, nullptr},
    // The friend selection opens from the missions panel.
    {&M::popupSelectfriend, &createPanel<select_friends::SelectFriend>, nullptr},
};

}  // namespace

std::span<const PanelRow<RunModules>> runPanels() {
  return kPanels;
}

}  // namespace lumora::run_screen
