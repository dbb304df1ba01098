#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/player.hpp"
#include "game/registration.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The player rows and the tools they hold.
class Players {
 public:
  explicit Players(Transaction& tx) : tx_(tx) {}

  std::optional<Player> find(const std::string& fbid);
  // Whether the id belongs to a registered player.
  bool plays(const std::string& fbid);
  void saveRun(const Player& p);

  // Stores the form of a new registration; false when the player has registered before.
  bool registerPlayer(const std::string& fbid, const RegistrationForm& form, std::int64_t nowMs);
  void setCharacter(const std::string& fbid, int chaid);
  // Writes a run that has just started: its zone and start as well as the run itself.
  void saveRunStart(const Player& p);

  void addCoins(const std::string& fbid, std::int64_t delta);
  // Takes the coins only when the player has that many; false otherwise, with nothing taken.
  bool spendCoins(const std::string& fbid, std::int64_t coins);
  std::vector<HeldTool> tools(const std::string& fbid);
  void addTool(const std::string& fbid, int toolid, std::int64_t num);
  // Takes `num` of the tool only when the player holds that many; false otherwise.
  bool takeTool(const std::string& fbid, int toolid, std::int64_t num);
  void addDonated(const std::string& fbid, std::int64_t num);

  // Records the daily prize given on `day` as the player's `count`th; false when one was already
  // recorded that day or later.
  bool recordDaily(const std::string& fbid, std::int64_t day, std::int64_t count);

  // The players whose stored run is marked finished before `p`'s (ties to the earlier joining).
  std::int64_t finishedBefore(const Player& p);
  // Stores the rank given to a finished run; a rank once stored is kept.
  void setFinishRank(const std::string& fbid, std::int64_t rank);
  // The players of the zone whose stored run is not over but could have covered `routeKm` by
  // `byMs` at `kmPerMs` from its last update (their `kilometer` counts from the route's start).
  std::vector<Player> runningThatMayFinishBy(int zoneid, double routeKm, double kmPerMs,
                                             std::int64_t byMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
