#pragma once

#include "storage/storage.hpp"

namespace lumora::server {

// The campaign's own row: the operator's switches.
class CampaignState {
 public:
  explicit CampaignState(Transaction& tx) : tx_(tx) {}

  bool closedByOperator();
  void setClosedByOperator(bool closed);
  // The campaign's total of donated tools.
  std::int64_t donated();
  void addDonated(std::int64_t num);

 private:
  Transaction& tx_;
};

}  // namespace lumora::server
