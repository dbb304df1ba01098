#include "storage/stand_in_world.hpp"

#include <utility>

namespace lumora::server {

std::optional<StandInWorld::Account> StandInWorld::account(const std::string& id) {
  auto row = tx_.queryOne("SELECT id, name, first_name, email FROM fb_users WHERE id = ?", {id});
  if (!row) return std::nullopt;
  return Account{row->text(0), row->text(1), row->text(2), row->text(3)};
}

// Friendships are read in one direction: a row with user A and friend B lists B for A, but not A
// for B.
std::vector<std::string> StandInWorld::friendIds(const std::string& userId) {
  std::vector<std::string> out;
  for (const Row& r : tx_.query(
           "SELECT friend_id FROM fb_friendships WHERE user_id = ? ORDER BY friend_id", {userId})) {
    out.push_back(r.text(0));
  }
  return out;
}

// The join drops a friend who has no fb_users row, though friendIds still lists that id.
std::vector<StandInWorld::Account> StandInWorld::friends(const std::string& userId) {
  std::vector<Account> out;
  for (const Row& r :
       tx_.query("SELECT u.id, u.name, u.first_name, u.email FROM fb_friendships f "
                 "JOIN fb_users u ON u.id = f.friend_id WHERE f.user_id = ? ORDER BY u.id",
                 {userId})) {
    out.push_back({r.text(0), r.text(1), r.text(2), r.text(3)});
  }
  return out;
}

// A friend counts as not playing with no players row or with one whose registered_at is null. With
// friends 1, 2 and 3, of whom 1 is registered, a limit of 1 gives 2.
std::vector<std::string> StandInWorld::friendsNotPlaying(const std::string& userId,
                                                         std::int64_t limit) {
  std::vector<std::string> out;
  for (const Row& r : tx_.query(
           "SELECT f.friend_id FROM fb_friendships f WHERE f.user_id = ? AND NOT EXISTS "
           "(SELECT 1 FROM players p WHERE p.fbid = f.friend_id AND p.registered_at IS NOT NULL) "
           "ORDER BY f.friend_id LIMIT ?",
           {userId, limit})) {
    out.push_back(r.text(0));
  }
  return out;
}

std::optional<std::int64_t> StandInWorld::likedAt(const std::string& userId,
                                                  const std::string& pageId) {
  auto row = tx_.queryOne("SELECT created_at FROM fb_likes WHERE user_id = ? AND page_id = ?",
                          {userId, pageId});
  if (!row) return std::nullopt;
  return row->integer(0);
}

std::int64_t StandInWorld::addDialog(const std::string& userId, const std::string& kind,
                                     std::int64_t nowMs) {
  tx_.execute("INSERT INTO fb_dialogs (user_id, kind, created_at) VALUES (?, ?, ?)",
              {userId, kind, nowMs});
  // Must directly follow the insert, as another insert would replace the id.
  return tx_.lastInsertId();
}

bool StandInWorld::empty() {
  return !tx_.queryOne("SELECT 1 FROM fb_users LIMIT 1").has_value();
}

void StandInWorld::addAccount(const Account& account) {
  tx_.execute("INSERT INTO fb_users (id, name, first_name, email) VALUES (?, ?, ?, ?)",
              {account.id, account.name, account.firstName, account.email});
}

void StandInWorld::addLike(const std::string& userId, const std::string& pageId,
                           std::int64_t nowMs) {
  tx_.execute("INSERT INTO fb_likes (user_id, page_id, created_at) VALUES (?, ?, ?)",
              {userId, pageId, nowMs});
}

void StandInWorld::befriend(const std::string& userId, const std::string& friendId) {
  for (const auto& [a, b] : {std::pair{userId, friendId}, std::pair{friendId, userId}}) {
    tx_.execute(
        "INSERT INTO fb_friendships (user_id, friend_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
        {a, b});
  }
}

}  // namespace lumora::server
