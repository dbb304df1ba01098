#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// A figure by key: a Thai day, a zone id, a tool id.
using Series = std::vector<std::pair<std::int64_t, double>>;

// The sums behind the console's charts, each one grouped query.
class CampaignFigures {
 public:
  explicit CampaignFigures(Transaction& tx) : tx_(tx) {}

  Series registrationsPerDay();
  Series playersByZone();
  Series kilometresByZone();
  Series finishersPerDay();
  Series toolsHeld();  // by tool
  double coinsHeld();
  Series donationsByTool();
  Series donationsPerDay();

 private:
  Series series(const std::string& sql);
  Transaction& tx_;
};

}  // namespace lumora::server
