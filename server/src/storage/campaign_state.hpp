#pragma once

#include "storage/storage.hpp"

namespace lumora::server {

// The campaign's own row: the operator's switches.
class CampaignState {
 public:
  explicit CampaignState(Transaction& tx) : tx_(tx) {}

  bool closedByOperator();

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
