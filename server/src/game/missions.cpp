/*
 * Judges a mission from the player's progress: whether help is offered, whom a request reaches and
 * what handing in pays. Nothing here changes the progress, so the caller records requests and
 * completion.
 */
#include "game/missions.hpp"

#include <algorithm>

namespace lumora::server {

std::int64_t heldOf(const MissionProgress& progress, int toolid) {
  const auto it = progress.held.find(toolid);
  return it == progress.held.end() ? 0 : it->second;
}

bool helpOffered(const MissionTool& tool, const MissionProgress& progress) {
  return !progress.completed && heldOf(progress, tool.toolid) < tool.require &&
         !progress.asked.count(tool.toolid);
}

MissionReward missionReward(const Mission& mission, const MissionProgress& progress,
                            const Settings& settings) {
  if (progress.completed) return {};
  // A mission that lists no tools counts as gathered, since all_of is true for an empty range.
  const bool gathered =
      std::all_of(mission.tools.begin(), mission.tools.end(),
                  [&](const MissionTool& t) { return heldOf(progress, t.toolid) >= t.require; });
  if (!gathered) return {};
  return {true, settings.mission_coins};
}

std::optional<std::vector<std::string>> toolRequestRecipients(
    const MissionTool& tool, const MissionProgress& progress,
    const std::vector<NamedFriend>& named) {
  if (!helpOffered(tool, progress) || named.empty()) return std::nullopt;
  std::vector<std::string> recipients;
  for (const NamedFriend& f : named) {
    // One named non-friend refuses the whole request, even after valid names. With friends only,
    // a, b, a gives a, b.
    if (!f.isFriend) return std::nullopt;
    if (std::find(recipients.begin(), recipients.end(), f.fbid) == recipients.end())
      recipients.push_back(f.fbid);
  }
  return recipients;
}

}  // namespace lumora::server
