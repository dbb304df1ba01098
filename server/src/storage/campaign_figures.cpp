/*
 * Computes the campaign's totals in SQL, within the caller's transaction. Most methods build one
 * grouped query and let series() turn its rows into pairs of key and value. Keys without rows are
 * absent rather than zero.
 */
#include "storage/campaign_figures.hpp"

namespace lumora::server {

namespace {

// The Thai calendar day (UTC+7) of a moment in milliseconds, as SQL.
std::string thaiDayOf(const std::string& column) {
  // Adds 7 hours in milliseconds, then divides by a day's, dropping the remainder. 61200000, which
  // is 17:00 UTC on 1 January 1970, gives 86400000 / 86400000 = day 1; a millisecond earlier gives
  // day 0.
  return "((" + column + " + 25200000) / 86400000)";
}

}  // namespace

// Expects two columns, an integer key and then a number.
Series CampaignFigures::series(const std::string& sql) {
  Series out;
  for (const Row& r : tx_.query(sql))
    out.emplace_back(r.integer(0), r.real(1));
  return out;
}

Series CampaignFigures::registrationsPerDay() {
  const std::string day = thaiDayOf("registered_at");
  return series("SELECT " + day + ", COUNT(*) FROM players WHERE registered_at IS NOT NULL " +
                "GROUP BY " + day + " ORDER BY 1");
}

Series CampaignFigures::playersByZone() {
  return series(
      "SELECT zoneid, COUNT(*) FROM players WHERE registered_at IS NOT NULL AND "
      "zoneid IS NOT NULL GROUP BY zoneid ORDER BY zoneid");
}

Series CampaignFigures::kilometresByZone() {
  return series(
      "SELECT zoneid, SUM(kilometer) FROM players WHERE registered_at IS NOT NULL AND "
      "zoneid IS NOT NULL GROUP BY zoneid ORDER BY zoneid");
}

Series CampaignFigures::finishersPerDay() {
  const std::string day = thaiDayOf("finished_at");
  return series("SELECT " + day + ", COUNT(*) FROM players WHERE finished_at IS NOT NULL " +
                "GROUP BY " + day + " ORDER BY 1");
}

Series CampaignFigures::toolsHeld() {
  return series("SELECT toolid, SUM(num) FROM player_tools GROUP BY toolid ORDER BY toolid");
}

double CampaignFigures::coinsHeld() {
  // SUM over no rows is NULL, which COALESCE turns into 0.
  auto row = tx_.queryOne("SELECT COALESCE(SUM(coins), 0) FROM players");
  return row ? row->real(0) : 0;
}

Series CampaignFigures::donationsByTool() {
  return series("SELECT toolid, SUM(num) FROM donations GROUP BY toolid ORDER BY toolid");
}

Series CampaignFigures::donationsPerDay() {
  const std::string day = thaiDayOf("at");
  // Adds up the tools given, not the number of donations.
  return series("SELECT " + day + ", SUM(num) FROM donations GROUP BY " + day + " ORDER BY 1");
}

}  // namespace lumora::server
