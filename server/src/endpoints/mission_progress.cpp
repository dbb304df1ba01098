/*
 * Checks that a request names a reached province and its own mission, and gathers the held tools,
 * tools asked for and claim that mission rules are judged by.
 */
#include "endpoints/mission_progress.hpp"

#include "endpoints/advance_run.hpp"
#include "endpoints/shared.hpp"
#include "game/claim_kinds.hpp"
#include "storage/claims.hpp"
#include "storage/players.hpp"
#include "storage/tool_requests.hpp"

namespace lumora::server {

const Province& missionProvince(RequestContext& ctx) {
  const Province& province = provinceArg(ctx);
  // The run is advanced first, so a province reached by now counts.
  requireReachedProvince(ctx, advanceRun(ctx), province.id);
  return province;
}

MissionProgress missionProgress(RequestContext& ctx, const Province& province) {
  MissionProgress progress;
  // A tool the player has no record of gets no entry in `held`.
  for (const HeldTool& t : Players(ctx.tx).tools(ctx.fbid))
    progress.held[t.toolid] = t.num;
  progress.asked = ToolRequests(ctx.tx).askedTools(ctx.fbid, province.mission.id);
  progress.completed = Claims(ctx.tx).has(ctx.fbid, claim::mission, province.id);
  return progress;
}

void requireMissionOf(RequestContext& ctx, const Province& province) {
  if (ctx.args.integer("missionid") != province.mission.id) throw BadRequest("unknown mission");
}

}  // namespace lumora::server
