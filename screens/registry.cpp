#include "screens/registry.hpp"

#include "screens/friends/switchfriend.hpp"
#include "screens/friends/viewFriend.hpp"
#include "screens/placeholder.hpp"
#include "screens/run/map.hpp"
#include "screens/run/playGame.hpp"
#include "screens/title/home.hpp"

namespace lumora {

void defineScreens(Game& game) {
  engine::Composer& c = game.engine.composer();
  c.define("switchfriend", [&game] { return std::make_unique<Switchfriend>(game); });
  c.define("viewFriend", [&game] { return std::make_unique<ViewFriend>(game); });
  c.define("home", [&game] { return std::make_unique<home::Home>(game); });
  auto placeholder = [&game] { return std::make_unique<Placeholder>(game); };
  c.define("playGame", [&game] { return std::make_unique<playGame::PlayGame>(game); });
  c.define("map", [&game] { return std::make_unique<map::Map>(game); });
  for (const char* name :
       {"home", "register", "register2", "register3", "register4", "register5", "selectcharacter",
        "selectrun", "playGame", "map", "switchfriend", "viewFriend", "ranking", "donate"}) {
    if (!c.defined(name)) c.define(name, placeholder);
  }
}

}  // namespace lumora
