#pragma once

#include <cstdint>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The campaign's own row: the operator's switches.
class CampaignState {
 public:
  explicit CampaignState(Transaction& tx) : tx_(tx) {}

  bool closedByOperator();
  void setClosedByOperator(bool closed);
  // The campaign's total of donated tools.
  std::int64_t donated();
  // Adds to the part of the total the player's id picks, never to one row every donation meets.
  void addDonated(const std::string& fbid, std::int64_t num);
  // One donation, kept for the console's figures by tool and by day.
  void recordDonation(const std::string& fbid, int toolid, std::int64_t num, std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
