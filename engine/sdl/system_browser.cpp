/*
 * Hands an address to SDL_OpenURL and logs SDL's error when the call fails.
 */
#include "engine/sdl/system_browser.hpp"

#include <SDL.h>

namespace engine::sdl {

void SystemBrowser::launch(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0)
    SDL_Log("the browser cannot open an address (%s)", SDL_GetError());
}

}  // namespace engine::sdl
