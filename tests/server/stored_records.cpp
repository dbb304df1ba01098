/*
 * Small SQL helpers for tests: a write runs one statement inside a Write transaction, a read opens
 * a Read transaction and takes one value, and the player helpers are fixed queries passed to these
 * two.
 */
#include "stored_records.hpp"

namespace lumora::server::testing {

void storeSql(Storage& storage, const std::string& statement, const std::vector<Value>& params) {
  inTransaction(storage, TxMode::Write, [&](Transaction& tx) { tx.execute(statement, params); });
}

std::int64_t storedInt(Storage& storage, const std::string& query,
                       const std::vector<Value>& params) {
  auto tx = storage.begin(TxMode::Read);
  auto row = tx->queryOne(query, params);
  // A stored 0 comes back as 0, so -1 tells a missing row from an empty balance.
  return row ? row->integer(0) : -1;
}

std::int64_t coinsOf(Storage& storage, const std::string& who) {
  return storedInt(storage, "SELECT coins FROM players WHERE fbid = ?", {who});
}

// The sum gives a row even when nothing matches, and COALESCE turns its NULL into 0, so a tool
// never held reads as 0, not -1.
std::int64_t heldBy(Storage& storage, const std::string& who, int toolid) {
  return storedInt(storage,
                   "SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = ?",
                   {who, static_cast<std::int64_t>(toolid)});
}

// Adds to the present count: giving 2 to a player who holds 3 leaves 5.
void giveTools(Storage& storage, const std::string& who, int toolid, int num) {
  storeSql(storage,
           "INSERT INTO player_tools (fbid, toolid, num) VALUES (?, ?, ?) "
           "ON CONFLICT (fbid, toolid) DO UPDATE SET num = player_tools.num + excluded.num",
           {who, static_cast<std::int64_t>(toolid), static_cast<std::int64_t>(num)});
}

}  // namespace lumora::server::testing
