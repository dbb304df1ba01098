#include "engine/sdl/picture_library.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "engine/picture_info.hpp"
#include "engine/sdl/mask_compose.hpp"
#include "engine/sdl/memory_trim.hpp"
#include "engine/sdl/undrawn_budget.hpp"

namespace engine::sdl {

struct PictureLibrary::Entry {
  Picture picture;
  TexturePtr texture;
  // Kept for a picture that masked copies are made from, or that is a mask.
  SurfacePtr pixels;
  std::filesystem::path file;   // the variant drawn
  std::uint64_t mark = 0;       // the file's change mark when it was read
  std::uint64_t seen = 0;       // the marks' generation when the mark was last compared
  std::uint64_t drawn = 0;      // the frame it was last drawn in
  std::vector<Owner> wantedBy;  // those that named it ahead
};

namespace {

// Pictures neither on show nor wanted ahead kept for coming back, beyond which the least recently
// drawn go: a screen's worth of buttons.
constexpr std::size_t kUndrawnBytes = 2u << 20;
// Letting go of this much hands the memory back to the system at once.
constexpr std::size_t kTrimBytes = 1u << 20;

std::size_t bytesOf(const PictureLibrary::Entry& e) {
  std::size_t n = 0;
  if (e.texture) n += static_cast<std::size_t>(e.picture.width) * e.picture.height * 4;
  if (e.pixels) n += static_cast<std::size_t>(e.pixels->pitch) * e.pixels->h;
  return n;
}

std::string keyOf(const std::string& file, Folder folder) {
  std::string key(1, static_cast<char>('0' + static_cast<int>(folder)));
  key += file;
  return key;
}

TexturePtr textureOf(SDL_Renderer* renderer, SDL_Surface& pixels) {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, &pixels));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, const Paths& paths,
                               const PictureChanges& changes, std::string variantSuffix)
    : renderer_(renderer), paths_(paths), changes_(changes), suffix_(std::move(variantSuffix)) {
  // IMG_Quit is not counted per owner, so the decoders stay loaded for the whole process.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

PictureLibrary::~PictureLibrary() = default;

std::filesystem::path PictureLibrary::variantOf(const std::filesystem::path& plain) const {
  if (suffix_.empty()) return plain;
  std::filesystem::path variant = plain;
  variant.replace_filename(plain.stem().string() + suffix_ + plain.extension().string());
  std::error_code ec;
  return std::filesystem::is_regular_file(variant, ec) ? variant : plain;
}

std::filesystem::path PictureLibrary::drawnFile(const std::filesystem::path& plain,
                                                Folder folder) const {
  // Downloaded pictures come as the server names them; only the game's own have variants.
  return folder == Folder::Resource ? variantOf(plain) : plain;
}

SurfacePtr PictureLibrary::readBack(const Entry& e) {
  const int w = e.picture.width, h = e.picture.height;
  const TexturePtr target(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target || !out) return nullptr;
  SDL_Texture* const screen = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target.get()) != 0) return nullptr;
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(e.texture.get(), 255);
  const bool read = SDL_RenderCopy(renderer_, e.texture.get(), nullptr, nullptr) == 0 &&
                    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                                         out->pitch) == 0;
  SDL_SetRenderTarget(renderer_, screen);
  return read ? std::move(out) : nullptr;
}

void PictureLibrary::makeTexture(Entry& e) {
  if (e.texture || !e.pixels) return;
  e.texture = textureOf(renderer_, *e.pixels);
  e.picture.texture = e.texture.get();
}

PictureLibrary::Entry PictureLibrary::load(const std::filesystem::path& plain, Folder folder,
                                           Keep keep) {
  Entry e;
  e.file = drawnFile(plain, folder);
  e.mark = changes_.markOf(plain);
  e.seen = changes_.generation();
  DecodedPicture decoded = decoder_.take(e.file);
  if (!decoded.pixels) {
    if (folder == Folder::Resource) {
      SDL_Log("picture %s cannot be read (%s)", e.file.c_str(), decoded.error.c_str());
    }
    return e;
  }
  e.picture.width = decoded.pixels->w;
  e.picture.height = decoded.pixels->h;
  e.picture.opaque = decoded.opaque;
  e.picture.id = nextId_++;
  if (e.file != plain) {
    const auto base = readPictureSize(plain);
    if (base && base->width > 0) {
      e.picture.density = static_cast<float>(decoded.pixels->w) / base->width;
    }
  }
  e.pixels = std::move(decoded.pixels);
  if (keep == Keep::Texture) {
    makeTexture(e);
    e.pixels.reset();
  }
  return e;
}

PictureLibrary::Entry& PictureLibrary::entry(const std::string& file, Folder folder, Keep keep) {
  std::string key = keyOf(file, folder);
  auto it = pictures_.find(key);
  // Downloads may land or be replaced under a name already drawn; the game's files never change.
  if (it != pictures_.end()) {
    Entry& e = it->second;
    bool current = folder == Folder::Resource || e.seen == changes_.generation();
    if (!current) {
      e.seen = changes_.generation();
      current = e.mark == changes_.markOf(paths_.file(folder, file));
    }
    if (current) {
      if (keep == Keep::Texture) makeTexture(e);
      // A picture drawn as it is before it is masked gives its pixels back from its texture.
      if (keep == Keep::Pixels && !e.pixels && e.texture) e.pixels = readBack(e);
      if (keep == Keep::Texture || e.pixels || !e.picture.id) return e;
    }
  }
  Entry fresh = load(paths_.file(folder, file), folder, keep);
  if (it != pictures_.end()) {
    it->second = std::move(fresh);
    return it->second;
  }
  return pictures_.emplace(std::move(key), std::move(fresh)).first->second;
}

const Picture& PictureLibrary::picture(const std::string& file, Folder folder) {
  Entry& e = entry(file, folder);
  e.drawn = frame_;
  return e.picture;
}

void PictureLibrary::keep(const std::string& file, Folder folder) {
  if (const auto it = pictures_.find(keyOf(file, folder)); it != pictures_.end()) {
    it->second.drawn = frame_;
  }
}

const Picture& PictureLibrary::masked(const std::string& file, Folder folder, const Mask& mask,
                                      Size size) {
  Entry& source = entry(file, folder, Keep::Pixels);
  source.drawn = frame_;
  const std::string key = paths_.file(folder, file).string() + "|" + mask.file + "|" +
                          std::to_string(mask.scaleX) + "," + std::to_string(mask.scaleY) + "," +
                          std::to_string(mask.x) + "," + std::to_string(mask.y) + "|" +
                          std::to_string(size.width) + "x" + std::to_string(size.height) + "|" +
                          std::to_string(source.picture.id);
  if (const auto it = maskedPictures_.find(key); it != maskedPictures_.end()) {
    it->second.drawn = frame_;
    return it->second.picture;
  }
  Entry& maskEntry = entry(mask.file, Folder::Resource, Keep::Pixels);
  maskEntry.drawn = frame_;
  Entry out;
  if (source.pixels && maskEntry.pixels) {
    // Composed once per picture and mask, from the pixels each file was decoded to.
    const SurfacePtr composed =
        composeMask(*source.pixels, *maskEntry.pixels, maskEntry.picture.density, mask, size);
    if (composed) out.texture = textureOf(renderer_, *composed);
  }
  if (out.texture) {
    out.picture = source.picture;
    out.picture.opaque = false;
    out.picture.texture = out.texture.get();
    out.picture.id = nextId_++;
  }
  out.drawn = frame_;
  return maskedPictures_.emplace(key, std::move(out)).first->second.picture;
}

void PictureLibrary::ahead(std::vector<PicturesAhead::Wanted> wanted) {
  std::vector<std::filesystem::path> files;
  for (PicturesAhead::Wanted& w : wanted) {
    if (w.owner.expired()) continue;
    std::string key = keyOf(w.file, Folder::Resource);
    if (const auto ready = pictures_.find(key); ready != pictures_.end()) {
      ready->second.wantedBy.push_back(std::move(w.owner));
      continue;
    }
    const auto known =
        std::find_if(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.key == key; });
    if (known != ahead_.end()) {
      known->owners.push_back(std::move(w.owner));
      continue;
    }
    std::filesystem::path file = drawnFile(paths_.file(Folder::Resource, w.file), Folder::Resource);
    files.push_back(file);
    ahead_.push_back({std::move(key), std::move(file), {std::move(w.owner)}});
  }
  if (!files.empty()) decoder_.ahead(files);
}

void PictureLibrary::collectAhead() {
  std::erase_if(ahead_, [this](Ahead& a) {
    std::erase_if(a.owners, [](const Owner& o) { return o.expired(); });
    if (a.owners.empty()) {
      decoder_.cancel(a.file);
      return true;
    }
    if (!decoder_.ready(a.file)) return false;
    // The name after the folder's digit is the game's own.
    entry(a.key.substr(1), Folder::Resource).wantedBy = std::move(a.owners);
    return true;
  });
}

void PictureLibrary::endFrame() {
  const auto drawnIn = [](const auto& e) { return e.second.drawn; };
  const auto bytes = [](const auto& e) { return bytesOf(e.second); };
  const auto spare = [](auto& e) {
    std::erase_if(e.second.wantedBy, [](const Owner& o) { return o.expired(); });
    return !e.second.wantedBy.empty();
  };
  // Masked copies are made again from their sources' pixels, so they go first.
  std::size_t freed = evictUndrawn(maskedPictures_, frame_, 0, drawnIn, bytes, spare);
  freed += evictUndrawn(pictures_, frame_, kUndrawnBytes, drawnIn, bytes, spare);
  if (freed >= kTrimBytes) handBackMemory();
  ++frame_;
}

std::size_t PictureLibrary::bytes() const {
  std::size_t n = 0;
  for (const auto* map : {&pictures_, &maskedPictures_}) {
    for (const auto& [key, e] : *map)
      n += bytesOf(e);
  }
  return n;
}

}  // namespace engine::sdl
