#include "screens/registry.hpp"

#include "screens/placeholder.hpp"

namespace lumora {

void defineScreens(Game& game) {
  engine::Composer& c = game.engine.composer();
  auto placeholder = [&game] { return std::make_unique<Placeholder>(game); };
  for (const char* name :
       {"home", "register", "register2", "register3", "register4", "register5", "selectcharacter",
        "selectrun", "playGame", "map", "switchfriend", "viewFriend", "ranking", "donate"}) {
    if (!c.defined(name)) c.define(name, placeholder);
  }
}

}  // namespace lumora
