#pragma once

#include <string>

#include "app/game.hpp"
#include "app/modules.hpp"
#include "app/one_at_a_time.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"

namespace lumora {
class FriendRow;
}

namespace lumora::friend_strip {

// Which pages a strip has: the run screen's two (the player's summary, then the friends), or
// the friends' page alone (a friend's run), without arrows and without a lock.
enum class Pages { SummaryAndFriends, FriendsOnly };

// The friend strip along the bottom of the run screen: two pages side by side, the player's
// own summary and the scrolling row of friends with the invite button. Its origin is the
// bottom-left corner of the first page; an x of minus one screen width shows the second page.
class FriendStrip : public engine::Group, public StatusBarOps {
 public:
  FriendStrip(Game& game, Pages pages);

  // Sets the lock and disables the arrows and the invite button.
  void disableButton() override;
  // Disables the arrows and the invite button; thumbnails stay live.
  void disableButton2() override;
  // Clears the lock and enables the arrows and the invite button.
  void enableButton() override;
  void disablethumb() override;
  void enablethumb() override;
  // Removes the strip with everything in it; harmless when it has gone already.
  void remove() override;

  bool locked() const { return lock_; }

 private:
  friend FriendStrip& create(Game& game, engine::Group& parent);
  friend FriendStrip& createFriendsOnly(Game& game, engine::Group& parent);
  void build();
  // Each returns the part that fills in later: the face holder, the row of friends.
  engine::Group& buildOwnPage(engine::Group& page);
  FriendRow& buildFriendsPage(engine::Group& page);
  void loadOwnPicture(engine::Group& face);
  // An arrow or the invite button at one edge of its page (anchorX 0: left, 1: right).
  engine::Button& stripButton(engine::Group& page, const std::string& id,
                              const std::string& picture, float anchorX);
  // Slides the strip to page 0 (the player's) or 1 (the friends'); ignored while it moves.
  void showPage(int page);
  void setButtonsEnabled(bool on);
  // A page in the units of its pictures, and where the middle part its parts are laid out in
  // begins.
  float pageWidth() const;
  float pictureLeft() const;

  Game& game_;
  Pages pages_;
  bool lock_ = false;
  bool sliding_ = false;
  engine::WeakRef<engine::Button> right_, left_, invite_;
  OneAtATime inviting_;
};

// Builds a fresh strip in parent (lock clear, first page showing), starts loading the friends
// and the player's picture, and registers it as game.run.status_bar. The caller places it.
FriendStrip& create(Game& game, engine::Group& parent);
// Builds a strip of the friends' page alone and starts loading the friends; nothing registers
// it, since nothing freezes it. The caller places it.
FriendStrip& createFriendsOnly(Game& game, engine::Group& parent);

}  // namespace lumora::friend_strip
