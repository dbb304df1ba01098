/*
 * Starts SDL subsystems and SDL_ttf in constructors and stops them in destructors, undoing only a
 * start that succeeded so that the libraries' counts stay balanced.
 */
#include "engine/sdl/sdl_session.hpp"

#include <SDL_ttf.h>

namespace engine::sdl {

SdlSubsystems::SdlSubsystems(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {
  if (!ok_) SDL_Log("SDL could not start (%s)", SDL_GetError());
}

SdlSubsystems::~SdlSubsystems() {
  if (ok_) SDL_QuitSubSystem(flags_);
}

TtfLibrary::TtfLibrary() : ok_(TTF_Init() == 0) {
  if (!ok_) SDL_Log("SDL_ttf could not start (%s)", TTF_GetError());
}

TtfLibrary::~TtfLibrary() {
  if (ok_) TTF_Quit();
}

}  // namespace engine::sdl
