#include "storage/campaign_state.hpp"

namespace lumora::server {

bool CampaignState::closedByOperator() {
  auto row = tx_.queryOne("SELECT closed FROM campaign WHERE id = 1");
  return row && row->integer(0) != 0;
}

}  // namespace lumora::server
