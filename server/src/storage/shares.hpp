#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.hpp"

namespace lumora::server {

// The cards players shared to their Facebook walls, one row per player, province and kind.
class Shares {
 public:
  explicit Shares(Transaction& tx) : tx_(tx) {}

  bool shared(const std::string& fbid, int provinceid, const std::string& stype);
  // The id of the card's first share, if it was shared.
  std::optional<std::int64_t> find(const std::string& fbid, int provinceid,
                                   const std::string& stype);
  // Records the share and answers its id; a card shared again keeps the id of its first share.
  std::int64_t record(const std::string& fbid, int provinceid, const std::string& stype,
                      const std::string& questionid, std::int64_t nowMs);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
