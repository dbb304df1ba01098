#pragma once

#include <cstdint>
#include <optional>

#include "endpoints/game_api.hpp"

namespace lumora::server {

// While the campaign is closed (by its dates or by an operator) the game only reads: an endpoint
// that would change a player's run, coins, tools or friends answers the refusal every reply
// already has, {"status":"false"}, with check-member.php's "openapp":"false" and the player's
// state `me`, so that an app that asks again sees the campaign closed. Nothing when the request
// may go ahead.
std::optional<HttpResponse> closedCampaignRefusal(const Endpoint& endpoint, RequestContext& ctx);

// The moment runs are brought up to: now while the campaign is open, else the moment it closed,
// since runs stand still while it is closed.
std::int64_t runsStandAtMs(RequestContext& ctx);

}  // namespace lumora::server
