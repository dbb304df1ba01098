#pragma once

#include <span>
#include <string>

namespace monkey {

// A way into the game: the demo world's account that signs in, and the world around it. Each
// leads to screens the others do not reach, and some end where nothing more can be done.
struct Route {
  const char* name;
  // The account the Facebook stand-in signs in; an account it does not know refuses sign-in.
  const char* fbUser;
  // The campaign has closed: the title screen is all there is.
  bool campaignClosed = false;
};

std::span<const Route> routes();

}  // namespace monkey
