#pragma once

#include "app/facebook.hpp"
#include "app/game.hpp"
#include "engine/group.hpp"

namespace lumora::like {

// The page-like gate: asks the player to like the sponsor's page before the member check.
// "likeButton" opens the page, "closeButton" gives up, "okButton" checks the like again.
class Like : public engine::Group {
 public:
  explicit Like(Game& game) : game_(game) {}

  // Signs in again and decides on the like-status reply alone: liked goes on to the member
  // check, anything else asks the player to like the page first.
  void checkButton();

 private:
  friend Like& create(Game& game, engine::Group& parent);
  void build();
  engine::Button& addButton(const char* id, const char* picture, float x, float y);
  void onLike();
  void onClose();
  void onFacebook(const FacebookEvent& event);
  void decide(const std::string& likeReply);
  std::string likesPath() const;

  Game& game_;
};

// Builds the gate hidden in parent and registers it as game.popupLike.
Like& create(Game& game, engine::Group& parent);

}  // namespace lumora::like
