#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_context.hpp"
#include "game/run.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

struct Player {
  std::int64_t seq = 0;
  std::string fbid;
  std::string fbfirstname;
  bool registered = false;
  std::optional<int> chaid;
  std::optional<int> zoneid;
  std::int64_t coins = 0;
  std::string sound = "true";
  std::int64_t dailyDay = -1;
  std::int64_t dailyCount = 0;
  std::optional<std::int64_t> runStartedAt;
  std::optional<std::int64_t> runUpdatedAt;
  std::int64_t blinkSeq = 0;
  std::int64_t donated = 0;
  RunState run;

  bool running() const { return zoneid && runStartedAt && !run.finished(); }
};

// The rewards a province gives once, as the claims table names them.
namespace claim {
inline constexpr const char* checkin = "checkin";
inline constexpr const char* sloganQuiz = "slogan_quiz";
inline constexpr const char* jobShare = "job_share";
inline constexpr const char* jobQuiz = "job_quiz";
inline constexpr const char* knowledgeShare = "knowledge_share";
inline constexpr const char* mission = "mission";
}  // namespace claim

struct HeldTool {
  int toolid = 0;
  std::int64_t num = 0;
};

// The player rows and what hangs off them. Every statement binds its values.
class Players {
 public:
  explicit Players(Transaction& tx) : tx_(tx) {}

  std::optional<Player> find(const std::string& fbid);
  // Loads the player and brings the run up to `nowMs`. The new state is written when the
  // transaction may write, or when the run has just finished (so the finishing order is kept).
  std::optional<Player> loadCurrent(const std::string& fbid, const GameContext& game);
  void saveRun(const Player& p);

  void addCoins(const std::string& fbid, std::int64_t delta);
  std::vector<HeldTool> tools(const std::string& fbid);
  void addTool(const std::string& fbid, int toolid, std::int64_t num);
  // One more than the number of players who finished before, ties to the earlier registration.
  std::int64_t finishRank(const Player& p);

  // Rewards that a province gives once.
  bool claimed(const std::string& fbid, const std::string& kind, int provinceid);
  // Answers false when it had been claimed already.
  bool claim(const std::string& fbid, const std::string& kind, int provinceid, std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
