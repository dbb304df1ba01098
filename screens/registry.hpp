#pragma once

#include "app/game.hpp"

namespace lumora {

// Defines every screen of the game with the composer.
void defineScreens(Game& game);

}  // namespace lumora
