/*
 * Reads and changes the single campaign row, id 1, in the caller's transaction; if the row is
 * absent, it reads as open with nothing donated.
 */
#include "storage/campaign_state.hpp"

namespace lumora::server {

bool CampaignState::closedByOperator() {
  auto row = tx_.queryOne("SELECT closed FROM campaign WHERE id = 1");
  return row && row->integer(0) != 0;
}

void CampaignState::setClosedByOperator(bool closed) {
  tx_.execute("UPDATE campaign SET closed = ? WHERE id = 1", {std::int64_t{closed ? 1 : 0}});
}

std::int64_t CampaignState::donated() {
  auto row = tx_.queryOne("SELECT donated FROM campaign WHERE id = 1");
  return row ? row->integer(0) : 0;
}

void CampaignState::addDonated(std::int64_t num) {
  // The database does the addition, so no total read earlier is written back.
  tx_.execute("UPDATE campaign SET donated = donated + ? WHERE id = 1", {num});
}

// Leaves the campaign's total alone; addDonated() moves that separately.
void CampaignState::recordDonation(const std::string& fbid, int toolid, std::int64_t num,
                                   std::int64_t nowMs) {
  tx_.execute("INSERT INTO donations (fbid, toolid, num, at) VALUES (?, ?, ?, ?)",
              {fbid, std::int64_t{toolid}, num, nowMs});
}

}  // namespace lumora::server
