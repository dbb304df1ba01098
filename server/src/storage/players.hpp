#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/player.hpp"
#include "game/registration.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// A ranked run's place in the finishing order.
struct RankedRun {
  std::int64_t finishedAtMs = 0;
  std::int64_t seq = 0;
  std::int64_t rank = 0;
};

// The player rows and the tools they hold.
class Players {
 public:
  explicit Players(Transaction& tx) : tx_(tx) {}

  std::optional<Player> find(const std::string& fbid);
  // Whether any player has a row yet, registered or not.
  bool any();
  // Whether the id belongs to a registered player.
  bool plays(const std::string& fbid);
  // Writes the run with `finishDue`, the moment its stored state finishes it (the finishing
  // moment itself once finished), which the finishing ranks are counted by.
  void saveRun(const Player& p, std::optional<std::int64_t> finishDue);

  // Stores the form of a new registration; false when the player has registered before.
  bool registerPlayer(const std::string& fbid, const RegistrationForm& form, std::int64_t nowMs);
  // Each change of what the player holds or is (coins, tools, runner, zone, registration, the
  // finish) is recorded in the player's history at the time given, the request's own.
  void setCharacter(const std::string& fbid, int chaid, std::int64_t nowMs);
  // Writes a run that has just started: its zone and start as well as the run itself.
  void saveRunStart(const Player& p, std::optional<std::int64_t> finishDue);

  // Coins never go below none.
  void addCoins(const std::string& fbid, std::int64_t delta, std::int64_t nowMs);
  // Takes the coins only when the player has that many; false otherwise, with nothing taken.
  bool spendCoins(const std::string& fbid, std::int64_t coins, std::int64_t nowMs);
  std::vector<HeldTool> tools(const std::string& fbid);
  // How many of the tool the player holds; none when the player has never had one.
  std::int64_t held(const std::string& fbid, int toolid);
  void addTool(const std::string& fbid, int toolid, std::int64_t num, std::int64_t nowMs);
  // Takes `num` of the tool only when the player holds that many; false otherwise.
  bool takeTool(const std::string& fbid, int toolid, std::int64_t num, std::int64_t nowMs);
  void addDonated(const std::string& fbid, std::int64_t num);

  // Records the daily prize given on `day` as the player's `count`th; false when one was already
  // recorded that day or later.
  bool recordDaily(const std::string& fbid, std::int64_t day, std::int64_t count);

  // The last run with a stored rank that finished before `atMs` by the player who joined `seq`th
  // (ties to the earlier joining). Its rank already counts every run before it.
  std::optional<RankedRun> lastRankedBefore(std::int64_t atMs, std::int64_t seq);
  // The runs that finished, or whose stored state finishes them, after `after` (from the start
  // without one) and before `atMs` by the `seq`th player.
  std::int64_t finishingBetween(const std::optional<RankedRun>& after, std::int64_t atMs,
                                std::int64_t seq);
  // Stores the rank given to a finished run; a rank once stored is kept.
  void setFinishRank(const std::string& fbid, std::int64_t rank);
  // The players of the zone whose stored run is not over but could have covered `routeKm` by
  // `byMs` at `kmPerMs` from its last update (their `kilometer` counts from the route's start).
  std::vector<Player> runningThatMayFinishBy(int zoneid, double routeKm, double kmPerMs,
                                             std::int64_t byMs);
  // The same, among the runs stored without their finishing moment (before it was kept).
  std::vector<Player> undueThatMayFinishBy(int zoneid, double routeKm, double kmPerMs,
                                           std::int64_t byMs);

 private:
  void recordChange(const std::string& fbid, std::int64_t atMs, const std::string& what);
  void recordToolChange(const std::string& fbid, int toolid, std::int64_t before,
                        std::int64_t after, std::int64_t nowMs);
  std::vector<Player> mayFinishBy(std::string_view also, int zoneid, double routeKm, double kmPerMs,
                                  std::int64_t byMs);

  Transaction& tx_;
};

}  // namespace lumora::server
