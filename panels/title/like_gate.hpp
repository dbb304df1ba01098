#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/panel.hpp"

namespace lumora::like_gate {

// The page-like gate: asks the player to like the sponsor's page before the member check.
// "likeButton" opens the page, "closeButton" gives up, "okButton" checks the like again.
class LikeGate : public Panel {
 public:
  explicit LikeGate(Game& game);

  // Signs in again and decides on the like-status reply alone: liked goes on to the member
  // check, anything else asks the player to like the page first.
  void checkButton();

 private:
  void onLike();
  void onClose();
  void decide(const nlohmann::json& likeReply);
  std::string likesPath() const;
};

}  // namespace lumora::like_gate
