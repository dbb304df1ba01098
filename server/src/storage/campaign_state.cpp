/*
 * Reads and updates the campaign row with id 1, and keeps donations in two forms: a running total
 * split over donation_parts, and one donations row for each gift. Everything runs in the caller's
 * transaction.
 */
#include "storage/campaign_state.hpp"

#include <limits>

namespace lumora::server {

bool CampaignState::closedByOperator() {
  auto row = tx_.queryOne("SELECT closed FROM campaign WHERE id = 1");
  return row && row->integer(0) != 0;
}

std::optional<std::int64_t> CampaignState::closedSinceMs() {
  auto row = tx_.queryOne("SELECT closed, closed_at FROM campaign WHERE id = 1");
  if (!row || row->integer(0) == 0) return std::nullopt;
  // The schema step that added the moment filled it in for a closed campaign; without one,
  // nothing holds the runs back.
  return row->isNull(1) ? std::numeric_limits<std::int64_t>::max() : row->integer(1);
}

void CampaignState::setClosedByOperator(bool closed, std::int64_t nowMs) {
  if (closed) {
    // The closed = 0 condition keeps the first closing moment when an already closed campaign is
    // closed again.
    tx_.execute("UPDATE campaign SET closed = 1, closed_at = ? WHERE id = 1 AND closed = 0",
                {nowMs});
    return;
  }
  auto row = tx_.queryOne("SELECT closed_at FROM campaign WHERE id = 1 AND closed = 1");
  // Only a closed campaign with a known, earlier closing moment shifts the runs, so reopening an
  // open one moves nothing.
  if (row && !row->isNull(0) && nowMs > row->integer(0)) {
    // Closed at 1000 and reopened at 4000, a run last updated at 900 moves to 3900: 100 ms are
    // still owed to it, as at the closing. A NULL finish_due stays NULL.
    const std::int64_t closedFor = nowMs - row->integer(0);
    tx_.execute(
        "UPDATE players SET run_updated_at = run_updated_at + ?, "
        "finish_due = finish_due + ? WHERE finished_at IS NULL AND run_updated_at IS NOT NULL",
        {closedFor, closedFor});
  }
  tx_.execute("UPDATE campaign SET closed = 0, closed_at = NULL WHERE id = 1");
}

std::optional<double> CampaignState::timeScale() {
  auto row = tx_.queryOne("SELECT time_scale FROM campaign WHERE id = 1");
  if (!row || row->isNull(0)) return std::nullopt;
  return row->real(0);
}

void CampaignState::setTimeScale(double scale) {
  tx_.execute("UPDATE campaign SET time_scale = ? WHERE id = 1", {scale});
}

namespace {

// Enough parts that two players donating at once seldom share one.
constexpr std::int64_t kDonationParts = 64;

std::int64_t partOf(const std::string& fbid) {
  // Unsigned arithmetic wraps by definition, and reading the bytes as unsigned char keeps the hash
  // the same whether char is signed or not.
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a: the same part on every server
  for (const unsigned char c : fbid)
    h = (h ^ c) * 1099511628211ULL;
  return static_cast<std::int64_t>(h % kDonationParts);
}

}  // namespace

std::int64_t CampaignState::donated() {
  // The total is the campaign row's own number plus all parts; without that row the sum is NULL
  // and the answer 0.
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

// This leaves donated() unchanged; addDonated() must be called as well for the gift to enter that
// total.
void CampaignState::recordDonation(const std::string& fbid, int toolid, std::int64_t num,
                                   std::int64_t nowMs) {
  tx_.execute("INSERT INTO donations (fbid, toolid, num, at) VALUES (?, ?, ?, ?)",
              {fbid, std::int64_t{toolid}, num, nowMs});
}

}  // namespace lumora::server
