#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The kinds of notification: water a friend sent, a friend's request for tools, tools a friend
// sent in answer to the player's request.
namespace notification {
inline constexpr const char* water = "1";
inline constexpr const char* toolRequest = "2";
inline constexpr const char* toolSent = "3";
}  // namespace notification

// One notification, to `fbid` from `fromId`; the tool fields only for kinds 2 and 3.
struct NewNotification {
  std::string fbid;
  std::string fromId;
  std::string kind;
  std::optional<int> toolid;
  std::optional<std::int64_t> num;
  std::optional<std::int64_t> requestId;  // the tool request it answers or carries
};

// What friends sent the player or asked of them.
class Notifications {
 public:
  explicit Notifications(Transaction& tx) : tx_(tx) {}

  std::int64_t add(const NewNotification& n, std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
