#pragma once

#include "app/game.hpp"

namespace lumora::load {

// A hidden full-screen panel that swallows every touch while a request runs. It becomes the
// game's popupLoad; the caller inserts it above all its other content.
engine::Group& create(Game& game, engine::Group& parent);

}  // namespace lumora::load
