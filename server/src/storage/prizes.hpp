#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/player_lookup.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// Where a finisher's prize is on its way by post.
struct PrizeState {
  std::optional<std::int64_t> exportedMs, sentMs, receivedMs;
  std::optional<std::int64_t> sentRank;  // the rank when it was marked sent
};

struct Finisher {
  std::string fbid;
  std::int64_t rank = 0;
  std::int64_t finishedMs = 0;
  PrizeState prize;
};

enum class PrizeStep { Exported, Sent, Received };

// The finishers and their prizes.
class Prizes {
 public:
  explicit Prizes(Transaction& tx) : tx_(tx) {}

  // The ranked finishers, best first.
  std::vector<Finisher> finishers();
  // Finished runs that have no rank stored yet.
  std::vector<std::string> unranked();
  // Answers false for a player who has not finished.
  bool mark(const std::string& fbid, PrizeStep step, std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
