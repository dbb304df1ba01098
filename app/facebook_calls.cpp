/*
 * Passes login, Graph requests and dialogs on to the service the game holds, with login taking the
 * application id and permissions from the settings. A game without a service takes the failure
 * path at once.
 */
#include "app/facebook_calls.hpp"

#include "app/game.hpp"

namespace lumora::fb {

void login(Game& game, engine::Owner owner, Facebook::OnLogin onLogin, Facebook::OnFail onFail) {
  if (!game.facebook) {
    // This runs before login returns, so a caller must have its own state ready before the call.
    if (onFail) onFail();
    return;
  }
  const Settings& s = game.appData.settings;
  game.facebook->login(s.appId, s.permission, std::move(owner), std::move(onLogin),
                       std::move(onFail));
}

void graph(Game& game, const std::string& path, engine::Owner owner, Facebook::OnGraph onReply,
           Facebook::OnFail onFail) {
  if (!game.facebook) {
    if (onFail) onFail();
    return;
  }
  game.facebook->request(path, std::move(owner), std::move(onReply), std::move(onFail));
}

void dialog(Game& game, const std::string& action, const DialogParams& params, engine::Owner owner,
            Facebook::OnDialog onResult, Facebook::OnFail onFail) {
  if (!game.facebook) {
    if (onFail) onFail();
    return;
  }
  game.facebook->showDialog(action, params, std::move(owner), std::move(onResult),
                            std::move(onFail));
}

}  // namespace lumora::fb
