// lumora-assetgen: draws every picture, sprite sheet with its descriptor, and sound that the
// game opens, into <out>/assets and <out>/sound.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "asset_writer.hpp"
#include "manifest.hpp"

namespace {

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
    if ((IMG_Init(formats) & formats) != formats)
      throw std::runtime_error(std::string("SDL_image: ") + IMG_GetError());
  }
  ~SdlSession() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

void usage() {
  std::fputs("usage: lumora-assetgen --out DIR [--fonts DIR] [--lame PATH] [--only TEXT]\n",
             stderr);
}

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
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
    const SdlSession sdl;
    lumora::assetgen::FontBook fonts(options.fonts);
    int written = 0;
    for (const auto& entry : lumora::assetgen::assetManifest()) {
      if (!options.only.empty() && entry.name.find(options.only) == std::string::npos) continue;
      lumora::assetgen::writeAsset(entry, fonts, options.writer);
      ++written;
    }
    std::printf("lumora-assetgen: %d files under %s\n", written, options.writer.root.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
