#pragma once

#include "app/game_server.hpp"
#include "app/records.hpp"

namespace lumora::registration {

// The 23 fields register.php takes, in its order, from the Facebook profile and the form.
Query registrationBody(const Me& me, const Reg& reg);

}  // namespace lumora::registration
