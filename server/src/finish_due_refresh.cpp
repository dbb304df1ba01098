#include "finish_due_refresh.hpp"

#include <limits>

#include "game/finish_rank.hpp"
#include "storage/campaign_state.hpp"
#include "storage/players.hpp"

namespace lumora::server {

void refreshFinishDue(Storage& storage, const Content& content, const Settings& settings) {
  auto tx = storage.begin(TxMode::Write);
  CampaignState state(*tx);
  const auto stored = state.timeScale();
  if (stored && *stored == settings.time_scale) return;
  if (stored) {
    Players players(*tx);
    constexpr auto always = std::numeric_limits<std::int64_t>::max();
    for (const auto& [zoneid, zone] : content.zones()) {
      // With no distance to cover in no time, every run of the zone still going.
      for (const Player& p : players.runningThatMayFinishBy(zoneid, 0, 0, always))
        players.saveRun(p, finishMoment(p, zone, settings));
    }
  }
  state.setTimeScale(settings.time_scale);
  tx->commit();
}

}  // namespace lumora::server
