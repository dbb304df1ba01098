#include "screens/registry.hpp"

#include "screens/donation/donate.hpp"
#include "screens/friends/friend_relay_screen.hpp"
#include "screens/friends/friend_run_screen.hpp"
#include "screens/onboarding/register_codes.hpp"
#include "screens/onboarding/register_forms.hpp"
#include "screens/onboarding/select_character.hpp"
#include "screens/onboarding/select_zone.hpp"
#include "screens/ranking/ranking.hpp"
#include "screens/run/map.hpp"
#include "screens/run/run_screen.hpp"
#include "screens/title/home.hpp"

namespace lumora {

namespace {

using Factory = engine::Composer::Factory;

// A screen built from the game alone.
template <class T>
Factory screen(Game& game) {
  return [&game] { return std::make_unique<T>(game); };
}

// A registration page with its form.
template <registration::PageForm (*Form)()>
Factory registerPage(Game& game) {
  return [&game] { return std::make_unique<registration::RegisterPage>(game, Form()); };
}

Factory selectCharacter(Game& game) {
  // The runner last shown outlives the screen, so a rebuilt screen starts from it.
  auto shown = std::make_shared<select_character::State>();
  return
      [&game, shown] { return std::make_unique<select_character::SelectCharacter>(game, shown); };
}

// The ranking type and the donation page chosen last outlive their screens.
Factory rankingScreen(Game& game) {
  auto state = std::make_shared<ranking::State>();
  return [&game, state] { return std::make_unique<ranking::RankingScreen>(game, state); };
}

Factory donateScreen(Game& game) {
  auto state = std::make_shared<donation::State>();
  return [&game, state] { return std::make_unique<donation::Donate>(game, state); };
}

// Every screen of the game by its name.
struct ScreenRow {
  const char* name;
  Factory (*factory)(Game&);
};
const ScreenRow kScreens[] = {
    {"home", screen<home::Home>},
    {"register", registerPage<registration::registerForm>},
    {"register2", registerPage<registration::register2Form>},
    {"register3", registerPage<registration::register3Form>},
    {"register4", registerPage<registration::register4Form>},
    {"register5", screen<registration::RegisterCodes>},
    {"selectcharacter", selectCharacter},
    {"selectrun", screen<select_zone::SelectZone>},
    {"playGame", screen<run_screen::RunScreen>},
    {"map", screen<map::Map>},
    {"switchfriend", screen<FriendRelayScreen>},
    {"viewFriend", screen<friend_run::FriendRunScreen>},
    {"ranking", rankingScreen},
    {"donate", donateScreen},
};

}  // namespace

void defineScreens(Game& game) {
  engine::Composer& composer = game.engine.composer();
  for (const ScreenRow& row : kScreens)
    composer.define(row.name, row.factory(game));
}

}  // namespace lumora
