#include "engine/sound.hpp"

namespace engine {

int SilentSound::openStream(const std::string& file) {
  const int id = static_cast<int>(streams_.size()) + 1;
  streams_[id] = file;
  return id;
}

int SilentSound::play(int stream, int /*channel*/, int /*loops*/) {
  if (!streams_.count(stream)) return 0;
  const int h = nextHandle_++;
  // One channel plays one thing: starting on it replaces what was there.
  playing_.clear();
  playing_.insert(h);
  return h;
}

}  // namespace engine
