/*
 * Answers each request to a scripted Facebook service from a fixed token table, and parks chosen
 * ones on a condition variable until release() opens the gate for good. Both held_ and released_
 * change under mutex_, and changed_ wakes both sides: the parked answers and the test waiting for
 * a count of them.
 */
#include "facebook_peer.hpp"

#include <chrono>

namespace lumora::server::testing {

using lumora::testing::ScriptedPeer;

FacebookPeer::FacebookPeer(std::vector<std::pair<std::string, std::string>> tokenUsers)
    : tokenUsers_(std::move(tokenUsers)),
      peer_([this](const ScriptedPeer::Request& r) { return answer(r.target); }) {}

FacebookPeer::~FacebookPeer() {
  // Parked answers wait without a time limit, so they are let go before peer_ ends its
  // connections.
  release();
}

bool FacebookPeer::waitForHeld(int count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_ >= count; });
}

void FacebookPeer::release() {
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

// Runs on the connection's own thread, so holding a request here holds only that one.
ScriptedPeer::Response FacebookPeer::answer(const std::string& target) {
  const auto tokenAt = target.find("access_token=");
  // 13 is the length of "access_token="; all that follows is the token, so it has to be the
  // target's last parameter.
  const std::string token = tokenAt == std::string::npos ? "" : target.substr(tokenAt + 13);
  const bool friends = target.rfind("/graph/me/friends?", 0) == 0;
  if (token.rfind("SLOW", 0) == 0 || (friends && token.rfind("LATEFRIENDS", 0) == 0)) {
    std::unique_lock lock(mutex_);
    ++held_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
    --held_;
  }
  for (const auto& [known, user] : tokenUsers_) {
    if (known != token) continue;
    if (friends) return {200, R"({"data":[]})"};
    return {200, R"({"id":")" + user + R"("})"};
  }
  return {400, R"({"error":{"message":"invalid access token","code":190}})"};
}

}  // namespace lumora::server::testing
