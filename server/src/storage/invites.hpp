#pragma once

#include <cstdint>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The ids each player has invited, with the day of each invite.
class Invites {
 public:
  explicit Invites(Transaction& tx) : tx_(tx) {}

  std::int64_t countOn(const std::string& fbid, std::int64_t day);
  bool invitedBefore(const std::string& fbid, const std::string& invitedId);
  void add(const std::string& fbid, const std::string& invitedId, std::int64_t day);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
