#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game.hpp"
#include "engine/group.hpp"

namespace lumora {

// One friend in a strip's row: the placeholder, the friend's Facebook picture once it has
// arrived (with the water mark when water may be sent to them), and the name under it. The
// origin is the top-left corner of its cell.
class FriendThumbnail : public engine::Group {
 public:
  struct Entry {
    std::string friendid;
    std::string name;
    nlohmann::json send;  // as the server gave it: boolean, text, or null when it was missing
    nlohmann::json currentrun;
  };

  static constexpr float kCellWidth = 110;

  FriendThumbnail(Game& game, Entry entry);

  // Builds the cell and starts the download of the friend's picture.
  void build();
  // Picks this friend: their id and send flag go to the friend record unchanged, and the game
  // goes on to the friend's run.
  void open() const;

  const std::string& friendid() const { return entry_.friendid; }
  const nlohmann::json& send() const { return entry_.send; }
  const nlohmann::json& currentrun() const { return entry_.currentrun; }

  // A tap on the cell (a touch that ends on it without turning into a scroll).
  std::function<void(const FriendThumbnail&)> onTap;

 private:
  void showPicture(const std::string& file);
  bool handleTap(const engine::TouchEvent& event);

  Game& game_;
  Entry entry_;
  engine::WeakRef<engine::Group> face_;
};

}  // namespace lumora
