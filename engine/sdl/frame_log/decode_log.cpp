#include "engine/sdl/frame_log/decode_log.hpp"

#include <SDL_image.h>
#include <dlfcn.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>

namespace bench {

namespace {

struct Log {
  std::mutex lock;
  std::vector<std::string> files;
};

Log& log() {
  static Log instance;
  return instance;
}

using Load = SDL_Surface* (*)(const char*);

}  // namespace

std::vector<std::string> decodedFiles() {
  Log& l = log();
  const std::lock_guard hold(l.lock);
  return l.files;
}

}  // namespace bench

// The stand-in: notes the file, then SDL_image decodes it.
extern "C" SDL_Surface* IMG_Load(const char* file) {
  static const auto real = reinterpret_cast<bench::Load>(dlsym(RTLD_NEXT, "IMG_Load"));
  {
    bench::Log& l = bench::log();
    const std::lock_guard hold(l.lock);
    // Pictures decoded on the event thread are marked, so the benchmark can tell a screen's own
    // from those a worker decoded ahead.
    const bool main = getpid() == static_cast<pid_t>(syscall(SYS_gettid));
    l.files.emplace_back(std::string(main ? "" : "~") + (file ? file : ""));
  }
  return real(file);
}
