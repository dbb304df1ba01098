#include "screens/registry.hpp"

#include "screens/friends/switchfriend.hpp"
#include "screens/friends/viewFriend.hpp"
#include "screens/onboarding/register5.hpp"
#include "screens/onboarding/register_forms.hpp"
#include "screens/onboarding/selectcharacter.hpp"
#include "screens/onboarding/selectrun.hpp"
#include "screens/placeholder.hpp"
#include "screens/run/map.hpp"
#include "screens/run/playGame.hpp"
#include "screens/title/home.hpp"

namespace lumora {

void defineScreens(Game& game) {
  engine::Composer& c = game.engine.composer();
  c.define("switchfriend", [&game] { return std::make_unique<Switchfriend>(game); });
  c.define("viewFriend", [&game] { return std::make_unique<viewFriend::ViewFriend>(game); });
  c.define("home", [&game] { return std::make_unique<home::Home>(game); });
  const std::pair<const char*, registration::PageForm (*)()> pages[] = {
      {"register", registration::registerForm},
      {"register2", registration::register2Form},
      {"register3", registration::register3Form},
      {"register4", registration::register4Form}};
  for (const auto& [name, form] : pages) {
    c.define(name,
             [&game, form] { return std::make_unique<registration::RegisterPage>(game, form()); });
  }
  c.define("register5", [&game] { return std::make_unique<registration::Register5>(game); });
  // The runner last shown outlives the screen, so a rebuilt screen starts from it.
  auto shown = std::make_shared<selectcharacter::State>();
  c.define("selectcharacter", [&game, shown] {
    return std::make_unique<selectcharacter::SelectCharacter>(game, shown);
  });
  c.define("selectrun", [&game] { return std::make_unique<selectrun::SelectRun>(game); });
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
