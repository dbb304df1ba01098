#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora::select_friends {

// A page of the grid holds fifteen friends, five across and three down.
inline constexpr std::size_t kPlaces = 15;

struct FriendEntry {
  std::string friendid;
  std::string name;
};

// load-all-friend.php: the page's friends in place order, at most fifteen (the rest are not
// shown), and how many pages there are. Nothing without the list or the page count; an entry
// without an id takes no place.
struct FriendPage {
  std::vector<FriendEntry> friends;
  long pageall = 0;
};
std::optional<FriendPage> decodeFriendPage(const nlohmann::json& reply);

}  // namespace lumora::select_friends
