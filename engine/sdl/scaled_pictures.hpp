#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/sdl/picture_library.hpp"

namespace engine::sdl {

// Pictures scaled once to the size they are drawn at, so a frame copies their pixels instead of
// stretching them again. A size is kept once it is drawn in two frames running (a picture
// growing under a tween is stretched as it goes rather than filling the store); the copies
// least recently drawn go first when the store is full or when they have not been drawn for a
// while.
class ScaledPictures {
 public:
  ScaledPictures(SDL_Renderer* renderer, std::size_t budgetBytes);

  // The picture (or the part of it) scaled to width x height pixels, or null when it is to be
  // stretched as it is drawn this time.
  SDL_Texture* scaled(const Picture& picture, const SDL_Rect* part, int width, int height);
  // Called once a frame.
  void endFrame();
  // Forgets every copy: the pixels a picture is drawn at have changed.
  void clear();
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return copies_.size(); }

 private:
  struct Key {
    std::uint64_t picture;
    int x, y, w, h;  // the part of the picture; all 0 for the whole
    int width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Copy {
    TexturePtr texture;
    std::uint64_t lastUsed = 0;
  };

  TexturePtr make(const Picture& picture, const SDL_Rect* part, int width, int height);
  void evict(std::size_t budget, std::uint64_t olderThan);

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::unordered_map<Key, Copy, KeyHash> copies_;
  // Sizes asked for without a copy, with the frame they were last asked for in.
  std::unordered_map<Key, std::uint64_t, KeyHash> asked_;
  // The pictures scaled copies were asked of in this frame.
  std::unordered_set<std::uint64_t> sourcesDrawn_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 1;
  bool targetsWork_ = true;
};

}  // namespace engine::sdl
