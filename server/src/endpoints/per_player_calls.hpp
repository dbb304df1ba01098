#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumora::server {

// How many calls to the Facebook service one player may have waiting or running at once, so
// that one player's hung sign-ins cannot take the service threads from everyone else.
class PerPlayerCalls {
 public:
  explicit PerPlayerCalls(std::size_t perPlayer) : perPlayer_(perPlayer) {}

  // A share of the player's calls, given back when the last copy goes; nothing when the player
  // has all theirs out already.
  std::shared_ptr<const void> enter(const std::string& player);

 private:
  struct Share;
  void leave(const std::string& player);

  std::size_t perPlayer_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::size_t> out_;
};

}  // namespace lumora::server
