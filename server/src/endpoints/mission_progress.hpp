#pragma once

#include "content/content.hpp"
#include "endpoints/game_api.hpp"
#include "game/missions.hpp"

namespace lumora::server {

// The province the request names as `provinceid`, which the player of the request must have
// reached; BadRequest otherwise.
const Province& missionProvince(RequestContext& ctx);
// The player's progress with the province's mission, from the server's own records.
MissionProgress missionProgress(RequestContext& ctx, const Province& province);
// The mission the request names as `missionid` must be the province's.
void requireMissionOf(RequestContext& ctx, const Province& province);

}  // namespace lumora::server
