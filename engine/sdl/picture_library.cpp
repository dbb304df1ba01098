#include "engine/sdl/picture_library.hpp"

#include <SDL_image.h>

#include <cstdint>
#include <system_error>

#include "engine/picture_info.hpp"
#include "engine/sdl/mask_compose.hpp"

namespace engine::sdl {

struct PictureLibrary::Entry {
  Picture picture;
  TexturePtr texture;
  std::filesystem::path file;  // the variant drawn
  std::uint64_t mark = 0;      // the file's change mark when it was read
  std::uint64_t seen = 0;      // the marks' generation when the mark was last compared
};

namespace {

bool fullyOpaque(const SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x) {
      if ((row[x] & s.format->Amask) != s.format->Amask) return false;
    }
  }
  return true;
}

SurfacePtr readSurface(const std::filesystem::path& file) {
  SurfacePtr raw(IMG_Load(file.c_str()));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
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

PictureLibrary::Entry PictureLibrary::load(const std::filesystem::path& plain, Folder folder) {
  Entry e;
  // Downloaded pictures come as the server names them; only the game's own have variants.
  e.file = folder == Folder::Resource ? variantOf(plain) : plain;
  e.mark = changes_.markOf(plain);
  e.seen = changes_.generation();
  const SurfacePtr pixels = readSurface(e.file);
  if (!pixels) {
    if (folder == Folder::Resource) {
      SDL_Log("picture %s cannot be read (%s)", e.file.c_str(), IMG_GetError());
    }
    return e;
  }
  e.texture.reset(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
  if (!e.texture) return e;
  SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  e.picture.texture = e.texture.get();
  e.picture.width = pixels->w;
  e.picture.height = pixels->h;
  e.picture.opaque = fullyOpaque(*pixels);
  e.picture.id = nextId_++;
  if (e.file != plain) {
    const auto base = readPictureSize(plain);
    if (base && base->width > 0) e.picture.density = static_cast<float>(pixels->w) / base->width;
  }
  return e;
}

PictureLibrary::Entry& PictureLibrary::entry(const std::string& file, Folder folder) {
  std::string key(1, static_cast<char>('0' + static_cast<int>(folder)));
  key += file;
  auto it = pictures_.find(key);
  // Downloads may land or be replaced under a name already drawn; the game's files never change.
  if (it != pictures_.end()) {
    Entry& e = it->second;
    if (folder == Folder::Resource || e.seen == changes_.generation()) return e;
    e.seen = changes_.generation();
    if (e.mark == changes_.markOf(paths_.file(folder, file))) return e;
  }
  Entry fresh = load(paths_.file(folder, file), folder);
  if (it != pictures_.end()) {
    it->second = std::move(fresh);
    return it->second;
  }
  return pictures_.emplace(std::move(key), std::move(fresh)).first->second;
}

const Picture& PictureLibrary::picture(const std::string& file, Folder folder) {
  return entry(file, folder).picture;
}

const Picture& PictureLibrary::masked(const std::string& file, Folder folder, const Mask& mask,
                                      Size size) {
  Entry& source = entry(file, folder);
  const std::string key = paths_.file(folder, file).string() + "|" + mask.file + "|" +
                          std::to_string(mask.scaleX) + "," + std::to_string(mask.scaleY) + "," +
                          std::to_string(mask.x) + "," + std::to_string(mask.y) + "|" +
                          std::to_string(size.width) + "x" + std::to_string(size.height) + "|" +
                          std::to_string(source.picture.id);
  if (const auto it = maskedPictures_.find(key); it != maskedPictures_.end()) {
    return it->second.picture;
  }
  const Entry& maskEntry = entry(mask.file, Folder::Resource);
  Entry out;
  if (source.texture && maskEntry.texture) {
    // Composed once per picture and mask, so reading both files again costs nothing per frame.
    const SurfacePtr pixels = readSurface(source.file);
    const SurfacePtr maskPixels = readSurface(maskEntry.file);
    if (pixels && maskPixels) {
      const SurfacePtr composed =
          composeMask(*pixels, *maskPixels, maskEntry.picture.density, mask, size);
      if (composed) out.texture.reset(SDL_CreateTextureFromSurface(renderer_, composed.get()));
    }
  }
  if (out.texture) {
    SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
    out.picture = source.picture;
    out.picture.opaque = false;
    out.picture.texture = out.texture.get();
    out.picture.id = nextId_++;
  }
  return maskedPictures_.emplace(key, std::move(out)).first->second.picture;
}

}  // namespace engine::sdl
