#pragma once

#include <functional>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "panels/run/notification_replies.hpp"

namespace lumora::notification {

// One row of the notification list, in the list's art units: the box, the icon (a water drop,
// or the tool's picture once it has arrived), the friend's name run into the message, the
// delete button and, for water and tool requests, the reply button. Both buttons carry the
// notification's id. The origin is the row's top-left corner.
class NotificationRow : public engine::Group {
 public:
  static constexpr float kWidth = 509;
  static constexpr float kPitch = 110;  // from one row's top to the next

  NotificationRow(Game& game, Entry entry);

  // Builds the row and starts the download of its tool's picture; the picture dies with the row.
  void build();

  const Entry& entry() const { return entry_; }

  std::function<void(const Entry&)> onDelete;
  std::function<void(const Entry&)> onReply;

 private:
  void showPicture(const std::string& file);

  Game& game_;
  Entry entry_;
  engine::WeakRef<engine::Group> icon_;
};

}  // namespace lumora::notification
