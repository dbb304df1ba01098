/*
 * Keeps each player's friend list, the day it was read, and the water sent, in three tables keyed
 * by the player's id. replace() stores a fresh list, and the other methods query it. Those about
 * friends who play join players and require registered_at, so a friend who registers later appears
 * without a new sync.
 */
#include "storage/friends.hpp"

namespace lumora::server {

std::optional<std::int64_t> Friends::syncedOn(const std::string& fbid) {
  auto row = tx_.queryOne("SELECT day FROM friend_sync WHERE fbid = ?", {fbid});
  if (!row) return std::nullopt;
  return row->integer(0);
}

// The old list is dropped first, so friends no longer in friendIds disappear. Run it in a write
// transaction that is committed as a whole, or a list could be left half replaced.
void Friends::replace(const std::string& fbid, const std::vector<std::string>& friendIds,
                      std::int64_t day) {
  tx_.execute("DELETE FROM friends WHERE fbid = ?", {fbid});
  for (const std::string& id : friendIds) {
    // A repeated id in friendIds is skipped instead of failing the insert.
    tx_.execute("INSERT INTO friends (fbid, friend_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
                {fbid, id});
  }
  // The day is stored even for an empty list, which lets syncedOn() tell "read, no friends" from
  // "never read".
  tx_.execute(
      "INSERT INTO friend_sync (fbid, day) VALUES (?, ?) "
      "ON CONFLICT (fbid) DO UPDATE SET day = excluded.day",
      {fbid, day});
}

bool Friends::facebookFriend(const std::string& fbid, const std::string& friendId) {
  return tx_.queryOne("SELECT 1 FROM friends WHERE fbid = ? AND friend_id = ?", {fbid, friendId})
      .has_value();
}

std::vector<std::string> Friends::ids(const std::string& fbid) {
  std::vector<std::string> out;
  for (const Row& r :
       tx_.query("SELECT friend_id FROM friends WHERE fbid = ? ORDER BY friend_id", {fbid}))
    out.push_back(r.text(0));
  return out;
}

// Uses the same join and condition as page(), so this is the number of friends its pages run
// through.
std::int64_t Friends::playingCount(const std::string& fbid) {
  auto row = tx_.queryOne(
      "SELECT COUNT(*) FROM friends f JOIN players p ON p.fbid = f.friend_id "
      "WHERE f.fbid = ? AND p.registered_at IS NOT NULL",
      {fbid});
  return row ? row->integer(0) : 0;
}

std::vector<FriendThumb> Friends::thumbs(const std::string& fbid, std::int64_t today,
                                         std::int64_t limit) {
  std::vector<FriendThumb> out;
  // NULLIF turns an empty first name into NULL, so COALESCE moves on to the full name, then to an
  // empty string. The bound values follow the order of the question marks: fbid and today belong
  // to the water check, the second fbid to the friend list.
  for (const Row& r :
       tx_.query("SELECT p.fbid, COALESCE(NULLIF(p.fbfirstname, ''), p.fbname, ''), "
                 "EXISTS (SELECT 1 FROM water_sent w WHERE w.fbid = ? AND w.friend_id = p.fbid "
                 "AND w.day = ?) "
                 "FROM friends f JOIN players p ON p.fbid = f.friend_id "
                 "WHERE f.fbid = ? AND p.registered_at IS NOT NULL ORDER BY p.seq LIMIT ?",
                 {fbid, today, fbid, limit})) {
    out.push_back({r.text(0), r.text(1), r.integer(2) != 0});
  }
  return out;
}

std::vector<FriendRunner> Friends::runners(const std::string& fbid) {
  std::vector<FriendRunner> out;
  for (const Row& r :
       tx_.query("SELECT p.fbid, p.chaid FROM friends f JOIN players p ON p.fbid = f.friend_id "
                 "WHERE f.fbid = ? AND p.registered_at IS NOT NULL AND p.chaid IS NOT NULL "
                 "ORDER BY p.seq",
                 {fbid})) {
    out.push_back({r.text(0), static_cast<int>(r.integer(1))});
  }
  return out;
}

std::vector<FriendThumb> Friends::page(const std::string& fbid, std::int64_t offset,
                                       std::int64_t limit) {
  std::vector<FriendThumb> out;
  // The fixed order by seq keeps pages from overlapping: offset 20 with limit 10 gives the 21st to
  // 30th friend.
  for (const Row& r :
       tx_.query("SELECT p.fbid, COALESCE(NULLIF(p.fbfirstname, ''), p.fbname, '') "
                 "FROM friends f JOIN players p ON p.fbid = f.friend_id "
                 "WHERE f.fbid = ? AND p.registered_at IS NOT NULL ORDER BY p.seq LIMIT ? OFFSET ?",
                 {fbid, limit, offset})) {
    // waterSentToday keeps its default false here, as this query doesn't look at water_sent;
    // thumbs() does.
    out.push_back({r.text(0), r.text(1)});
  }
  return out;
}

bool Friends::playingFriend(const std::string& fbid, const std::string& friendId) {
  return tx_
      .queryOne(
          "SELECT 1 FROM friends f JOIN players p ON p.fbid = f.friend_id "
          "WHERE f.fbid = ? AND f.friend_id = ? AND p.registered_at IS NOT NULL",
          {fbid, friendId})
      .has_value();
}

bool Friends::recordWaterSent(const std::string& fbid, const std::string& friendId,
                              std::int64_t day) {
  // One inserted row means the first water of that day; a conflict inserts none and gives false.
  // The insert itself decides, so no separate check is needed beforehand.
  return tx_.execute(
             "INSERT INTO water_sent (fbid, friend_id, day) VALUES (?, ?, ?) "
             "ON CONFLICT (fbid, friend_id, day) DO NOTHING",
             {fbid, friendId, day}) == 1;
}

}  // namespace lumora::server
