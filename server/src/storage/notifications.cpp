/*
 * Stores notifications and reads them back with the sender's name, which is looked up in players
 * at reading time and not kept in the row. newest() and find() share kColumns and
 * notificationOf(). Reads and removals alike match fbid as well as id, so an id alone does not
 * reach another player's row.
 */
#include "storage/notifications.hpp"

namespace lumora::server {

namespace {

// The LEFT JOIN keeps a notification whose sender has no players row; its name then comes out as
// an empty string.
constexpr const char* kColumns =
    "SELECT n.id, n.from_id, COALESCE(NULLIF(p.fbfirstname, ''), p.fbname, ''), n.kind, "
    "n.toolid, n.num, n.request_id FROM notifications n LEFT JOIN players p ON p.fbid = n.from_id ";

StoredNotification notificationOf(const Row& r) {
  StoredNotification n{r.integer(0), r.text(1),    r.text(2),   r.text(3),
                       std::nullopt, std::nullopt, std::nullopt};
  // Null columns must be tested before they are read, so that a missing value stays apart from a
  // real 0.
  if (!r.isNull(4)) n.toolid = static_cast<int>(r.integer(4));
  if (!r.isNull(5)) n.num = r.integer(5);
  if (!r.isNull(6)) n.requestId = r.integer(6);
  return n;
}

// Widens an int such as toolid to the 64-bit integer that a Value is built from here.
template <typename T>
Value orNull(const std::optional<T>& v) {
  return v ? Value(static_cast<std::int64_t>(*v)) : Value(nullptr);
}

}  // namespace

std::int64_t Notifications::add(const NewNotification& n, std::int64_t nowMs) {
  tx_.execute(
      "INSERT INTO notifications (fbid, from_id, kind, toolid, num, request_id, created_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {n.fbid, n.fromId, n.kind, orNull(n.toolid), orNull(n.num), orNull(n.requestId), nowMs});
  return tx_.lastInsertId();
}

std::vector<StoredNotification> Notifications::newest(const std::string& fbid, std::int64_t limit) {
  std::vector<StoredNotification> out;
  for (const Row& r : tx_.query(
           std::string(kColumns) + "WHERE n.fbid = ? ORDER BY n.id DESC LIMIT ?", {fbid, limit})) {
    out.push_back(notificationOf(r));
  }
  return out;
}

std::optional<StoredNotification> Notifications::find(const std::string& fbid, std::int64_t id) {
  auto row = tx_.queryOne(std::string(kColumns) + "WHERE n.fbid = ? AND n.id = ?", {fbid, id});
  if (!row) return std::nullopt;
  return notificationOf(*row);
}

bool Notifications::remove(const std::string& fbid, std::int64_t id) {
  return tx_.execute("DELETE FROM notifications WHERE fbid = ? AND id = ?", {fbid, id}) == 1;
}

}  // namespace lumora::server
