#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// Which players the console's participant list shows. Every part left empty matches all.
struct ParticipantFilter {
  std::optional<int> zoneid;
  std::optional<bool> registered;
  std::optional<bool> finished;
  // Reached a province: at or past its place (`stretch`) on its zone's route.
  std::optional<int> reachedZone, reachedStretch;
  std::optional<std::int64_t> minCoins, maxCoins, minDonated, maxDonated;
  // Registered or finished within [from, until), in ms.
  std::optional<std::int64_t> registeredFrom, registeredUntil, finishedFrom, finishedUntil;
  std::string text;  // in the name, case-blind
};

enum class ParticipantOrder {
  Joined,
  Zone,
  Registered,
  Finished,
  Province,
  Coins,
  Donated,
  Distance
};

struct Participant {
  std::string fbid;
  std::string name;
  std::optional<int> zoneid;
  std::optional<std::int64_t> registeredMs, finishedMs;
  int stretch = 0;
  std::int64_t coins = 0, donated = 0;
  double kilometer = 0;
};

// Every player, filtered, ordered and paged for the console.
class Participants {
 public:
  explicit Participants(Transaction& tx) : tx_(tx) {}

  std::int64_t count(const ParticipantFilter& filter);
  // Ties keep the order players joined in, so pages never overlap.
  std::vector<Participant> page(const ParticipantFilter& filter, ParticipantOrder order,
                                bool descending, std::int64_t offset, std::int64_t limit);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
