#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "app/game.hpp"
#include "engine/scroll_view.hpp"
#include "screens/run/friend_thumbnail.hpp"

namespace lumora {

// The scrolling window of a friend strip: one thumbnail per friend of the load-thumb.php
// reply, in reply order, clipped to a rounded window. It is empty until the reply arrives and
// stays empty when the request fails.
class FriendRow : public engine::ScrollView {
 public:
  static constexpr float kWidth = 434;
  static constexpr float kHeight = 156;

  explicit FriendRow(Game& game);

  // Asks the server for the player's friends; the thumbnails are added when the reply comes.
  void load();

  // A tap on one of the thumbnails.
  std::function<void(const FriendThumbnail&)> onThumbnailTap;

 private:
  void fill(const nlohmann::json& reply);
  void addThumbnail(FriendThumbnail::Entry entry, std::size_t position);

  Game& game_;
};

}  // namespace lumora
