// lumora-assetgen: draws every picture, sprite sheet with its descriptor, and sound that the
// game opens, into <out>/assets and <out>/sound.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "asset_writer.hpp"
#include "manifest.hpp"

namespace {

using lumora::assetgen::AssetEntry;

struct Options {
  lumora::assetgen::WriterSettings writer;
  std::filesystem::path fonts = "/usr/share/fonts/truetype/tlwg";
  std::string only;  // draw only the entries whose name contains this
};

// SDL, SDL_image and SDL_ttf for the length of the run; no window is opened.
class SdlSession {
 public:
  SdlSession() {
    if (SDL_Init(0) != 0) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    const int formats = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the formats that are ready, possibly more than were asked for, so the mask
    // checks that both requested ones are among them.
    if ((IMG_Init(formats) & formats) != formats)
      throw std::runtime_error(std::string("SDL_image: ") + IMG_GetError());
  }
  ~SdlSession() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
  // A copy would shut the libraries down a second time when it is destroyed.
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// Hands out entries to the drawing threads and keeps the first failure.
class WorkQueue {
 public:
  explicit WorkQueue(std::vector<AssetEntry> entries) : entries_(std::move(entries)) {}

  // The atomic increment gives each caller its own index, so no entry is handed out twice. With 3
  // entries, the fourth call gets index 3 and null. Null also follows a failure, so threads finish
  // their current entry and stop.
  const AssetEntry* next() {
    if (failed_.load()) return nullptr;
    const std::size_t i = next_.fetch_add(1);
    return i < entries_.size() ? &entries_[i] : nullptr;
  }
  void fail(std::exception_ptr error) {
    const std::lock_guard lock(errorLock_);
    if (!error_) error_ = error;
    failed_ = true;
  }
  // Reads the error without the lock, so call it only after the drawing threads have been joined.
  void rethrow() const {
    if (error_) std::rethrow_exception(error_);
  }
  std::size_t size() const { return entries_.size(); }

 private:
  // Never changed after construction, so threads can read it without a lock and the pointers from
  // next() stay valid as long as the queue.
  const std::vector<AssetEntry> entries_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex errorLock_;
  std::exception_ptr error_;
};

// Each thread has its own FontBook, but all of them share one font lock. An exception leaving a
// thread's function would end the program, so it is passed to the queue instead.
void work(WorkQueue& queue, const Options& options, std::mutex& fontLock) {
  try {
    lumora::assetgen::FontBook fonts(options.fonts, fontLock);
    while (const AssetEntry* entry = queue.next())
      lumora::assetgen::writeAsset(*entry, fonts, options.writer);
  } catch (...) {
    queue.fail(std::current_exception());
  }
}

void usage() {
  std::fputs("usage: lumora-assetgen --out DIR [--fonts DIR] [--lame PATH] [--only TEXT]\n",
             stderr);
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Arguments come in pairs of option and value, so a last word without a partner is rejected
    // whatever it is.
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--out") {
      options.writer.root = value;
    } else if (arg == "--fonts") {
      options.fonts = value;
    } else if (arg == "--lame") {
      options.writer.lame = value;
    } else if (arg == "--only") {
      options.only = value;
    } else {
      return false;
    }
  }
  return !options.writer.root.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    usage();
    return 2;
  }
  try {
    // Declared first so that it is destroyed last, after the queue and the workers are gone.
    const SdlSession sdl;
    std::vector<AssetEntry> entries;
    for (auto& entry : lumora::assetgen::assetManifest())
      if (options.only.empty() || entry.name.find(options.only) != std::string::npos)
        entries.push_back(std::move(entry));
    WorkQueue queue(std::move(entries));
    std::mutex fontLock;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread and stops at eight.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < threads; ++i)
      workers.emplace_back([&] { work(queue, options, fontLock); });
    workers.clear();  // joins
    // Has to follow the join: only then is the stored error final, and the handler below can
    // report it.
    queue.rethrow();
    std::printf("lumora-assetgen: %zu files under %s\n", queue.size(), options.writer.root.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
