#include "endpoints/per_player_calls.hpp"

namespace lumora::server {

std::shared_ptr<void> PerPlayerCalls::enter(const std::string& player) {
  {
    const std::lock_guard lock(mutex_);
    std::size_t& out = out_[player];
    if (out >= perPlayer_) {
      if (out == 0) out_.erase(player);
      return nullptr;
    }
    ++out;
  }
  // The share points at nothing; its deleter is what counts.
  return std::shared_ptr<void>(nullptr, [this, player](void*) { leave(player); });
}

void PerPlayerCalls::leave(const std::string& player) {
  const std::lock_guard lock(mutex_);
  auto it = out_.find(player);
  if (it != out_.end() && --it->second == 0) out_.erase(it);
}

}  // namespace lumora::server
