#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

struct FoundPlayer {
  std::string fbid;
  std::string name;  // first and last name as registered, or the Facebook name
  bool registered = false;
};

// The registration's fields by name, in the form's order.
using RegistrationFields = std::vector<std::pair<std::string, std::string>>;

struct PlayerChange {
  std::int64_t atMs = 0;
  std::string who;
  std::string what;
};

// The console's view of players: the search, the registration and the history of changes.
class PlayerLookup {
 public:
  explicit PlayerLookup(Transaction& tx) : tx_(tx) {}

  // Players whose Facebook id is the text, or whose name, e-mail or phone contains it.
  std::vector<FoundPlayer> search(const std::string& text, int limit);
  std::optional<RegistrationFields> registration(const std::string& fbid);
  // Stores the named fields of the registration (names from the form only); false for a player
  // who is not there.
  bool updateRegistration(const std::string& fbid, const RegistrationFields& fields);
  // Newest first.
  std::vector<PlayerChange> changes(const std::string& fbid, int limit);
  void addChange(const std::string& fbid, std::int64_t nowMs, const std::string& who,
                 const std::string& what);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
