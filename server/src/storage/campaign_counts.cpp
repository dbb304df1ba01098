/*
 * Reads each total with one aggregate query, run through count(), which turns a missing row or
 * NULL into 0.
 */
#include "storage/campaign_counts.hpp"

namespace lumora::server {

std::int64_t CampaignCounts::count(const char* sql) {
  const auto row = tx_.queryOne(sql);
  return row && !row->isNull(0) ? row->integer(0) : 0;
}

std::int64_t CampaignCounts::registeredPlayers() {
  return count("SELECT COUNT(*) FROM players WHERE registered_at IS NOT NULL");
}

std::int64_t CampaignCounts::finishers() {
  return count("SELECT COUNT(*) FROM players WHERE finished_at IS NOT NULL");
}

std::int64_t CampaignCounts::donatedTools() {
  // SUM over no rows is NULL, so COALESCE makes an empty table 0.
  return count("SELECT COALESCE(SUM(num), 0) FROM donations");
}

}  // namespace lumora::server
