#pragma once

#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// The stand-in's own accounts and who is friends with whom.
class StandInWorld {
 public:
  explicit StandInWorld(Transaction& tx) : tx_(tx) {}

  // The account's friends' ids, in id order.
  std::vector<std::string> friendIds(const std::string& userId);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
