/*
 * Counts each player's calls in out_ under mutex_ and ties every counted call to a Share, whose
 * destructor calls leave.
 */
#include "endpoints/per_player_calls.hpp"

namespace lumora::server {

// Gives the player's share back when it goes.
struct PerPlayerCalls::Share {
  Share(PerPlayerCalls& calls, std::string player) : calls(calls), player(std::move(player)) {}
  ~Share() { calls.leave(player); }
  Share(const Share&) = delete;
  Share& operator=(const Share&) = delete;
  // A plain reference, so the PerPlayerCalls must outlive every share it has handed out.
  PerPlayerCalls& calls;
  const std::string player;
};

std::shared_ptr<const void> PerPlayerCalls::enter(const std::string& player) {
  {
    const std::lock_guard lock(mutex_);
    auto [it, made] = out_.try_emplace(player, 0);
    if (it->second >= perPlayer_) {
      // With a limit of 0 the entry just made is dropped again, so no zero count stays in the map.
      if (made) out_.erase(it);
      return nullptr;
    }
    ++it->second;
  }
  return std::make_shared<const Share>(*this, player);
}

void PerPlayerCalls::leave(const std::string& player) {
  const std::lock_guard lock(mutex_);
  auto it = out_.find(player);
  if (it != out_.end() && --it->second == 0) out_.erase(it);
}

}  // namespace lumora::server
