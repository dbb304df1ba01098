#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/sound.hpp"

namespace engine::sdl {

// Background music through SDL_mixer. Streams play on the mixer's music track, which holds
// one stream at a time: as on a single channel, starting one replaces what was there. With no
// sound device (or SDL_AUDIODRIVER=dummy) the game runs on and what plays is still tracked.
class MixerSound : public Sound {
 public:
  explicit MixerSound(std::filesystem::path resourceDir);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  int openStream(const std::string& file) override;
  int play(int stream, int channel, int loops) override;
  void stop(int handle) override;
  bool playing(int handle) const override;

  bool audible() const;

 private:
  struct Device;
  std::filesystem::path resourceDir_;
  std::unique_ptr<Device> device_;
  int streams_ = 0;
  int current_ = 0;  // the handle on the music track
  bool currentAudible_ = false;
  int nextHandle_ = 1;
};

}  // namespace engine::sdl
