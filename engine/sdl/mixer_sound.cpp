#include "engine/sdl/mixer_sound.hpp"

namespace engine::sdl {

MixerSound::MixerSound(std::filesystem::path resourceDir)
    : resourceDir_(std::move(resourceDir)), audio_(SDL_INIT_AUDIO) {
  if (!audio_.ok()) return;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  deviceOpen_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
  if (!deviceOpen_) SDL_Log("no sound device (%s); music is tracked silently", Mix_GetError());
}

MixerSound::~MixerSound() {
  if (deviceOpen_) Mix_HaltMusic();
  streams_.clear();
  if (deviceOpen_) Mix_CloseAudio();
}

int MixerSound::openStream(const std::string& file) {
  const int id = static_cast<int>(streams_.size()) + 1;
  MusicPtr music;
  if (deviceOpen_) {
    music.reset(Mix_LoadMUS((resourceDir_ / file).c_str()));
    if (!music) SDL_Log("sound %s cannot be read (%s)", file.c_str(), Mix_GetError());
  }
  streams_.emplace(id, std::move(music));
  return id;
}

int MixerSound::play(int stream, int /*channel*/, int loops) {
  const auto it = streams_.find(stream);
  if (it == streams_.end()) return 0;
  // Mix_PlayMusic counts plays, not repeats: -1 is without end, n repeats play n + 1 times.
  currentAudible_ = it->second && Mix_PlayMusic(it->second.get(), loops < 0 ? -1 : loops + 1) == 0;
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
  return !currentAudible_ || Mix_PlayingMusic() != 0;
}

}  // namespace engine::sdl
