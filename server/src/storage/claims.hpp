#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// Rewards that a province gives once, one row each, named by the kinds in game/claim_kinds.hpp.
class Claims {
 public:
  explicit Claims(Transaction& tx) : tx_(tx) {}

  bool has(const std::string& fbid, const std::string& kind, int provinceid);
  // The kinds the player has claimed in the province.
  std::set<std::string> of(const std::string& fbid, int provinceid);
  // Answers false when it had been claimed already.
  bool add(const std::string& fbid, const std::string& kind, int provinceid, std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
