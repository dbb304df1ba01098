#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The campaign's own row: the operator's switches.
class CampaignState {
 public:
  explicit CampaignState(Transaction& tx) : tx_(tx) {}

  bool closedByOperator();
  // When an operator closed the campaign, or nothing while it is open.
  std::optional<std::int64_t> closedSinceMs();
  // Closing keeps the moment; reopening moves every unfinished run's last update (and its due
  // finishing moment) on by the time it was closed, so the closed time never counts as run.
  void setClosedByOperator(bool closed, std::int64_t nowMs);
  // The time scale the stored finishing moments were foreseen at; nothing before one was kept.
  std::optional<double> timeScale();
  void setTimeScale(double scale);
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
