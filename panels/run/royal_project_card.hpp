#pragma once

#include <memory>

#include "panels/run/card_scroll.hpp"
#include "panels/run/reward_reply.hpp"
#include "panels/run/run_panel.hpp"

namespace lumora::royal_project_card {

// The royal project card: the project, its share reward and the way to its quiz. Built hidden by
// the run screen; its quiz panel (job2) works on the same record.
class RoyalProjectCard : public panel::QuizPanel {
 public:
  explicit RoyalProjectCard(Game& game);

  void setQuiz(QuizRecord record) override;
  // Claims the share reward.
  void clickJob();
  // Opens the project's page in the browser.
  void moreDetail();
  // The quiz was answered: it leaves the card.
  void goquizVisible();

 private:
  void onShareReward(const panel::Reward& reward);
  void goQuiz();
  void onBack();
  // Shows the share and quiz buttons the record still allows, side by side and centred.
  void placeActions();
  void showPicture();

  std::unique_ptr<panel::CardScroll> scroll_;
  float pictureTop_ = 0;
  engine::Button* more_ = nullptr;
  engine::Button* share_ = nullptr;
  engine::Button* goquiz_ = nullptr;
};

}  // namespace lumora::royal_project_card
