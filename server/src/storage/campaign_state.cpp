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
    tx_.execute("UPDATE campaign SET closed = 1, closed_at = ? WHERE id = 1 AND closed = 0",
                {nowMs});
    return;
  }
  auto row = tx_.queryOne("SELECT closed_at FROM campaign WHERE id = 1 AND closed = 1");
  if (row && !row->isNull(0) && nowMs > row->integer(0)) {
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

std::int64_t CampaignState::donated() {
  auto row = tx_.queryOne("SELECT donated FROM campaign WHERE id = 1");
  return row ? row->integer(0) : 0;
}

void CampaignState::addDonated(std::int64_t num) {
  tx_.execute("UPDATE campaign SET donated = donated + ? WHERE id = 1", {num});
}

void CampaignState::recordDonation(const std::string& fbid, int toolid, std::int64_t num,
                                   std::int64_t nowMs) {
  tx_.execute("INSERT INTO donations (fbid, toolid, num, at) VALUES (?, ?, ?, ?)",
              {fbid, std::int64_t{toolid}, num, nowMs});
}

}  // namespace lumora::server
