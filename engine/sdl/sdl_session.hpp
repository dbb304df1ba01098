#pragma once

#include <SDL.h>

namespace engine::sdl {

// Keeps SDL subsystems started while it lives; SDL counts starts, so owners may overlap.
class SdlSubsystems {
 public:
  explicit SdlSubsystems(Uint32 flags);
  ~SdlSubsystems();
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

  bool ok() const { return ok_; }

 private:
  Uint32 flags_;
  bool ok_;
};

// SDL_ttf, started and stopped in step with its owners (the library counts them too).
class TtfLibrary {
 public:
  TtfLibrary();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;

  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace engine::sdl
