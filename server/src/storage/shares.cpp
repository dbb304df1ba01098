#include "storage/shares.hpp"

namespace lumora::server {

namespace {

constexpr const char* selectShare =
    "SELECT id FROM shares WHERE fbid = ? AND provinceid = ? AND stype = ? ORDER BY id LIMIT 1";

}  // namespace

bool Shares::shared(const std::string& fbid, int provinceid, const std::string& stype) {
  return tx_.queryOne(selectShare, {fbid, static_cast<std::int64_t>(provinceid), stype})
      .has_value();
}

std::int64_t Shares::record(const std::string& fbid, int provinceid, const std::string& stype,
                            const std::string& questionid, std::int64_t nowMs) {
  const std::vector<Value> key{fbid, static_cast<std::int64_t>(provinceid), stype};
  if (auto row = tx_.queryOne(selectShare, key)) return row->integer(0);
  tx_.execute(
      "INSERT INTO shares (fbid, provinceid, stype, questionid, created_at) "
      "VALUES (?, ?, ?, ?, ?)",
      {fbid, static_cast<std::int64_t>(provinceid), stype, questionid, nowMs});
  return tx_.lastInsertId();
}

}  // namespace lumora::server
