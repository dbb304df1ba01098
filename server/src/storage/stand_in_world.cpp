#include "storage/stand_in_world.hpp"

namespace lumora::server {

std::vector<std::string> StandInWorld::friendIds(const std::string& userId) {
  std::vector<std::string> out;
  for (const Row& r : tx_.query(
           "SELECT friend_id FROM fb_friendships WHERE user_id = ? ORDER BY friend_id", {userId})) {
    out.push_back(r.text(0));
  }
  return out;
}

}  // namespace lumora::server
