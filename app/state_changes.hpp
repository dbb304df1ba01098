#pragma once

#include <string>

#include "app/game.hpp"
#include "app/me_now.hpp"

namespace lumora::change {

// What a confirmed reply changes in the player's record. Each writes `me` and then redraws
// whatever shows that value on screen, so a caller makes one call and nothing is forgotten.

// Coins the server granted (check-in, prizes, quizzes, shares, missions, friends' gifts).
void addCoins(Game& game, long coins);
// Coins the server took for a purchase.
void spendCoins(Game& game, long coins);
// Drinking: the header's water and speed, and the road and runners at the new speed.
void waterAndSpeed(Game& game, double water, double speed);
// A special tool: the header's speed and the road and runners at the new speed.
void speed(Game& game, double speed);
// The local inventory, in step with what the server confirmed.
void addTool(Game& game, const std::string& toolid, long count, const std::string& pic);
void takeTool(Game& game, const std::string& toolid, long count);
// The server's own figures where its reply gave them: they replace what the game worked out
// (coins, the whole inventory, whether a daily prize waits). Called after the arithmetic above,
// so a reply with "me" ends with the server's count and one without keeps the game's.
void follow(Game& game, const MeNow& now);

}  // namespace lumora::change
