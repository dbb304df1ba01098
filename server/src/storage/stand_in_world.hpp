#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// The stand-in's own accounts, who is friends with whom, page likes and the dialogs shown.
class StandInWorld {
 public:
  explicit StandInWorld(Transaction& tx) : tx_(tx) {}

  struct Account {
    std::string id;
    std::string name;
    std::string firstName;
    std::string email;
  };

  std::optional<Account> account(const std::string& id);
  // The account's friends' ids, in id order.
  std::vector<std::string> friendIds(const std::string& userId);
  // The account's friends with their names, in id order.
  std::vector<Account> friends(const std::string& userId);
  // Friends who have not registered with the game, in id order, up to the limit.
  std::vector<std::string> friendsNotPlaying(const std::string& userId, std::int64_t limit);
  // When the account liked the page, if it has.
  std::optional<std::int64_t> likedAt(const std::string& userId, const std::string& pageId);
  // Records a dialog shown ("feed", "apprequests"); answers its id.
  std::int64_t addDialog(const std::string& userId, const std::string& kind, std::int64_t nowMs);

  // Whether the stand-in has no account yet.
  bool empty();
  void addAccount(const Account& account);
  void addLike(const std::string& userId, const std::string& pageId, std::int64_t nowMs);
  // Makes the two accounts friends of each other; friends already stay so.
  void befriend(const std::string& userId, const std::string& friendId);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
