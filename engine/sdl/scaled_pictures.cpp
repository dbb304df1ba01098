#include "engine/sdl/scaled_pictures.hpp"

#include "engine/sdl/undrawn_budget.hpp"

#include <algorithm>
#include <functional>

namespace engine::sdl {

namespace {

// Copies not drawn for this many frames (ten seconds at 60 a second) belong to a closed panel
// or a left screen.
constexpr std::uint64_t kUnusedFrames = 600;
// Copies not drawn in the last frame kept for coming back, beyond which the least recently
// drawn go.
constexpr std::size_t kUndrawnBytes = 1u << 20;
// Pictures bigger than this are stretched as drawn rather than kept.
constexpr long long kLargestCopy = 4096LL * 4096;

std::size_t bytesOf(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

std::size_t ScaledPictures::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::uint64_t>{}(k.picture);
  for (const int v : {k.x, k.y, k.w, k.h, k.width, k.height})
    h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

ScaledPictures::ScaledPictures(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

SDL_Texture* ScaledPictures::scaled(const Picture& picture, const SDL_Rect* part, int width,
                                    int height) {
  if (!targetsWork_ || !picture.texture || width <= 0 || height <= 0) return nullptr;
  sourcesDrawn_.insert(picture.id);
  if (static_cast<long long>(width) * height > kLargestCopy) return nullptr;
  if (bytesOf(width, height) > budget_) return nullptr;
  const Key key{picture.id,
                part ? part->x : 0,
                part ? part->y : 0,
                part ? part->w : 0,
                part ? part->h : 0,
                width,
                height};
  if (const auto it = copies_.find(key); it != copies_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture.get();
  }
  auto [asked, fresh] = asked_.try_emplace(key, frame_);
  const bool steady = !fresh && asked->second + 1 == frame_;
  asked->second = frame_;
  if (!steady) return nullptr;
  const std::size_t need = bytesOf(width, height);
  evict(budget_ - need, 0);
  if (bytes_ + need > budget_) return nullptr;
  TexturePtr texture = make(picture, part, width, height);
  if (!texture) return nullptr;
  asked_.erase(asked);
  bytes_ += need;
  Copy& copy = copies_[key];
  copy.texture = std::move(texture);
  copy.lastUsed = frame_;
  return copy.texture.get();
}

TexturePtr ScaledPictures::make(const Picture& picture, const SDL_Rect* part, int width,
                                int height) {
  // The renderer stretches the picture into a texture of the drawn size exactly as it would
  // onto the screen, so the copy shows the same pixels.
  TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height));
  if (!texture) return nullptr;
  SDL_Texture* const screen = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, texture.get()) != 0) {
    targetsWork_ = false;
    return nullptr;
  }
  SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(picture.texture, 255);
  const bool drawn = SDL_RenderCopy(renderer_, picture.texture, part, nullptr) == 0;
  SDL_SetRenderTarget(renderer_, screen);
  if (!drawn) return nullptr;
  return texture;
}

void ScaledPictures::endFrame() {
  std::erase_if(asked_, [this](const auto& a) { return a.second != frame_; });
  const std::uint64_t stale = frame_ > kUnusedFrames ? frame_ - kUnusedFrames : 0;
  evict(budget_, stale);
  // The other frames of a sprite drawn now stay, however many: it comes back to them soon.
  bytes_ -= evictUndrawn(
      copies_, frame_, kUndrawnBytes, [](const auto& c) { return c.second.lastUsed; },
      [](const auto& c) { return bytesOf(c.first.width, c.first.height); },
      [this](const auto& c) { return sourcesDrawn_.count(c.first.picture) > 0; });
  sourcesDrawn_.clear();
  ++frame_;
}

void ScaledPictures::evict(std::size_t budget, std::uint64_t olderThan) {
  std::erase_if(copies_, [this, olderThan](const auto& c) {
    if (c.second.lastUsed >= olderThan) return false;
    bytes_ -= bytesOf(c.first.width, c.first.height);
    return true;
  });
  // What this frame draws stays: evicting it would make it again next frame.
  while (bytes_ > budget) {
    const auto oldest = std::min_element(
        copies_.begin(), copies_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    if (oldest == copies_.end() || oldest->second.lastUsed == frame_) return;
    bytes_ -= bytesOf(oldest->first.width, oldest->first.height);
    copies_.erase(oldest);
  }
}

void ScaledPictures::clear() {
  copies_.clear();
  asked_.clear();
  bytes_ = 0;
}

}  // namespace engine::sdl
