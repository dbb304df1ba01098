#pragma once

#include <memory>

#include "app/one_at_a_time.hpp"
#include "panels/run/card_scroll.hpp"
#include "panels/run/run_panel.hpp"

namespace lumora::knowledge {

// The knowledge card: a question and its answer, shared to Facebook for coins. Built hidden by the
// run screen.
class Knowledge : public panel::QuizPanel {
 public:
  explicit Knowledge(Game& game);

  void setQuiz(QuizRecord record) override;
  // Signs in to Facebook, then offers the feed dialog; a published post is recorded and rewarded.
  // A tap while a share runs is ignored.
  void shareKnowledge();

 private:
  void offerFeed();
  // A post was published: share.php records it behind the overlay, then the reward is claimed.
  void recordShare();
  void claimReward();

  std::unique_ptr<panel::CardScroll> scroll_;
  engine::Button* share_ = nullptr;
  // From the tap to the end of the share, however it ends.
  OneAtATime sharing_;
};

}  // namespace lumora::knowledge
