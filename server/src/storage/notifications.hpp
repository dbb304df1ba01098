#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A notification as the player's list shows it, with its sender's name.
struct StoredNotification {
  std::int64_t id = 0;
  std::string fromId;
  std::string fromName;  // the sender's first name, or the full name when there is none
  std::string kind;
  std::optional<int> toolid;
  std::optional<std::int64_t> num;
  std::optional<std::int64_t> requestId;
};

// What friends sent the player or asked of them.
class Notifications {
 public:
  explicit Notifications(Transaction& tx) : tx_(tx) {}

  std::int64_t add(const NewNotification& n, std::int64_t nowMs);
  // The player's newest `limit`, newest first.
  std::vector<StoredNotification> newest(const std::string& fbid, std::int64_t limit);
  // One of the player's own; nothing for another player's or one that has gone.
  std::optional<StoredNotification> find(const std::string& fbid, std::int64_t id);
  // Removes one of the player's own; false when there was none of that id.
  bool remove(const std::string& fbid, std::int64_t id);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
