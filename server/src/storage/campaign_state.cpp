#include "storage/campaign_state.hpp"

namespace lumora::server {

bool CampaignState::closedByOperator() {
  auto row = tx_.queryOne("SELECT closed FROM campaign WHERE id = 1");
  return row && row->integer(0) != 0;
}

void CampaignState::setClosedByOperator(bool closed) {
  tx_.execute("UPDATE campaign SET closed = ? WHERE id = 1", {std::int64_t{closed ? 1 : 0}});
}

namespace {

// Enough parts that two players donating at once seldom share one.
constexpr std::int64_t kDonationParts = 64;

std::int64_t partOf(const std::string& fbid) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a: the same part on every server
  for (const unsigned char c : fbid)
    h = (h ^ c) * 1099511628211ULL;
  return static_cast<std::int64_t>(h % kDonationParts);
}

}  // namespace

std::int64_t CampaignState::donated() {
  auto row = tx_.queryOne(
      "SELECT (SELECT donated FROM campaign WHERE id = 1) + "
      "(SELECT COALESCE(SUM(donated), 0) FROM donation_parts)");
  return row && !row->isNull(0) ? row->integer(0) : 0;
}

void CampaignState::addDonated(const std::string& fbid, std::int64_t num) {
  tx_.execute(
      "INSERT INTO donation_parts (part, donated) VALUES (?, ?) "
      "ON CONFLICT (part) DO UPDATE SET donated = donation_parts.donated + excluded.donated",
      {partOf(fbid), num});
}

void CampaignState::recordDonation(const std::string& fbid, int toolid, std::int64_t num,
                                   std::int64_t nowMs) {
  tx_.execute("INSERT INTO donations (fbid, toolid, num, at) VALUES (?, ?, ?, ?)",
              {fbid, std::int64_t{toolid}, num, nowMs});
}

}  // namespace lumora::server
