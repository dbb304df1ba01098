#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/content.hpp"
#include "game/run.hpp"
#include "game/settings.hpp"

namespace lumora::server {

// A player as stored between requests.
struct Player {
  std::int64_t seq = 0;  // the order of joining, which breaks ties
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
  std::int64_t blinkSeq = 0;  // surprise rewards claimed
  std::int64_t donated = 0;
  std::optional<std::int64_t> finishRank;  // stored once the run has finished and been ranked
  RunState run;

  bool running() const { return zoneid && runStartedAt && !run.finished(); }
};

struct HeldTool {
  int toolid = 0;
  std::int64_t num = 0;
};

// Brings the player's run up to `nowMs` from its last update. Answers true when the run finished
// on the way.
bool bringRunUpTo(Player& p, const Content& content, const Settings& settings, std::int64_t nowMs);

}  // namespace lumora::server
