#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "endpoints/game_api.hpp"
#include "game/player.hpp"

namespace lumora::server {

// Every call here may write. A read endpoint that advances a run becomes a writer when the run
// finishes on the way (the finishing order is kept as it happens) or when it runs as a writer
// already (the new state is saved).

// The player with the run advanced to the request's time; nothing when there is no such player.
std::optional<Player> advanceRunOf(RequestContext& ctx, const std::string& fbid);
// The request's own player, advanced the same way; BadRequest when not registered.
Player advanceRun(RequestContext& ctx);
// A finished run's rank: the stored one, or for a run not ranked yet, counted and stored (which
// needs a writer). The game never changes a rank once given; the console's prize page renumbers
// the finished runs by their real finishing order.
std::int64_t rankFinishedRun(RequestContext& ctx, Player& p);
// The moment the player's stored run finishes, which the finishing ranks are counted by.
std::optional<std::int64_t> finishDue(RequestContext& ctx, const Player& p);
// Writes the player's run with that moment.
void saveRun(RequestContext& ctx, const Player& p);

}  // namespace lumora::server
