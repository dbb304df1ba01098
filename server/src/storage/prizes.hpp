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
  std::optional<std::int64_t> sentRank;        // the rank when it was marked sent
  std::optional<std::int64_t> rankResolvedMs;  // a changed rank dealt with by an operator
};

struct Finisher {
  std::string fbid;
  std::int64_t rank = 0;
  std::int64_t finishedMs = 0;
  PrizeState prize;
};

// Undo takes back the latest of sent and received; Resolved marks a rank that changed after
// sending as dealt with.
enum class PrizeStep { Exported, Sent, Received, Undo, Resolved };
enum class PrizeMark { Done, NoFinisher, OutOfOrder };

// The finishers and their prizes.
class Prizes {
 public:
  explicit Prizes(Transaction& tx) : tx_(tx) {}

  // The ranked finishers, best first.
  std::vector<Finisher> finishers();
  // Gives every finished run the rank of its place in the real finishing order (finishing
  // moment, then who joined first), so that ranks are unique and ordered whatever the settings
  // they were first counted under. Answers how many ranks changed.
  std::int64_t renumber();
  // Finished runs that have no rank stored yet.
  std::vector<std::string> unranked();
  // Steps go in order: received only after sent, each once, undo only of a step taken, resolved
  // only for a rank that changed since sending.
  PrizeMark mark(const std::string& fbid, PrizeStep step, std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
