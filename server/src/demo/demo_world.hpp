#pragma once

#include "game/game_context.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The demo world's fixed accounts.
namespace demo {
inline constexpr const char* defaultPlayer = "100000000000001";  // registered, mid-run
inline constexpr const char* signUpAccount = "100000000000002";  // signed in only
// Friends who play: 100000000000003 to 100000000000014; friends who do not play yet (to invite):
// 100000000000015 to 100000000000017.
}  // namespace demo

// Fills an empty database with a small world to play in; a database with anyone in it is left
// as it is. Answers whether it seeded.
bool seedDemoWorld(Storage& storage, const GameContext& game);

}  // namespace lumora::server
