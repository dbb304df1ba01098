#pragma once

#include <cstdint>

#include "storage/storage.hpp"

namespace lumora::server {

// The campaign's totals for the server's figures: whole-table counts, no player's own field.
class CampaignCounts {
 public:
  explicit CampaignCounts(Transaction& tx) : tx_(tx) {}

  std::int64_t registeredPlayers();
  std::int64_t finishers();
  std::int64_t donatedTools();

 private:
  std::int64_t count(const char* sql);
  Transaction& tx_;
};

}  // namespace lumora::server
