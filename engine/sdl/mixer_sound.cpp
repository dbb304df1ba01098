/*
 * Loads music files under numbered streams and gives each play a fresh handle. Only the latest
 * handle counts: stop() ignores older ones and playing() reports them as over. When no device
 * opens, or a file cannot be read, handles are given out the same way but the play is only
 * tracked.
 */
#include "engine/sdl/mixer_sound.hpp"

#include <map>

#include "engine/sdl/sdl_handles.hpp"
#include "engine/sdl/sdl_session.hpp"

namespace engine::sdl {

struct MixerSound::Device {
  // Declared first, so it is destroyed last, after the music and the mixer are gone.
  SdlSubsystems audio{SDL_INIT_AUDIO};
  bool open = false;
  std::map<int, MusicPtr> music;  // a stream without music is tracked only

  Device() {
    if (!audio.ok()) return;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    open = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
    if (!open) SDL_Log("no sound device (%s); music is tracked silently", Mix_GetError());
  }
  ~Device() {
    if (open) Mix_HaltMusic();
    // Music must be freed while the mixer is still open.
    music.clear();
    if (open) Mix_CloseAudio();
  }
};

MixerSound::MixerSound(std::filesystem::path resourceDir)
    : resourceDir_(std::move(resourceDir)), device_(std::make_unique<Device>()) {}

MixerSound::~MixerSound() = default;

bool MixerSound::audible() const {
  return device_->open;
}

int MixerSound::openStream(const std::string& file) {
  const int id = ++streams_;
  if (device_->open) {
    MusicPtr music(Mix_LoadMUS((resourceDir_ / file).c_str()));
    // A failed load is stored as null, so the stream id stays valid and play() tracks it silently.
    if (!music) SDL_Log("sound %s cannot be read (%s)", file.c_str(), Mix_GetError());
    device_->music.emplace(id, std::move(music));
  }
  return id;
}

int MixerSound::play(int stream, int /*channel*/, int loops) {
  if (stream < 1 || stream > streams_) return 0;
  const auto it = device_->music.find(stream);
  Mix_Music* music = it != device_->music.end() ? it->second.get() : nullptr;
  // Mix_PlayMusic counts plays, not repeats: -1 is without end, n repeats play n + 1 times.
  currentAudible_ = music && Mix_PlayMusic(music, loops < 0 ? -1 : loops + 1) == 0;
  current_ = nextHandle_++;
  return current_;
}

void MixerSound::stop(int handle) {
  if (handle == 0 || handle != current_) return;
  if (currentAudible_) Mix_HaltMusic();
  current_ = 0;
  currentAudible_ = false;
}

bool MixerSound::playing(int handle) const {
  if (handle == 0 || handle != current_) return false;
  // A silent play counts as playing until it is stopped or replaced.
  return !currentAudible_ || Mix_PlayingMusic() != 0;
}

}  // namespace engine::sdl
