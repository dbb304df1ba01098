#pragma once

#include <string>

#include "app/facebook.hpp"

namespace lumora {
class Game;
}

namespace lumora::fb {

// The game's Facebook calls, one helper each: the settings filled in, and a failure (or a game
// without the service) going to onFail.

// Logs in with the game's application id and permissions.
void login(Game& game, engine::Owner owner, Facebook::OnLogin onLogin, Facebook::OnFail onFail);
void graph(Game& game, const std::string& path, engine::Owner owner, Facebook::OnGraph onReply,
           Facebook::OnFail onFail);
void dialog(Game& game, const std::string& action, const DialogParams& params, engine::Owner owner,
            Facebook::OnDialog onResult, Facebook::OnFail onFail);

}  // namespace lumora::fb
