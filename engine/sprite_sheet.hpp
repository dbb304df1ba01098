#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

struct SpriteFrame {
  std::string name;
  Rect texture;  // where the visible pixels lie in the sheet picture
  Rect color;    // where they lie inside the untrimmed frame
  Size source;   // the untrimmed frame
  bool trimmed = false;
  bool rotated = false;
};

// One sheet picture and its frames, numbered from 1 in descriptor order.
class SpriteSheet {
 public:
  SpriteSheet(std::string imageFile, std::vector<SpriteFrame> frames)
      : imageFile_(std::move(imageFile)), frames_(std::move(frames)) {}

  // Reads a descriptor ({"frames":[{name, textureRect, spriteColorRect, spriteSourceSize,
  // spriteTrimmed, textureRotated}, ...]}); nothing when it does not hold frames.
  static std::optional<SpriteSheet> fromJson(const std::string& descriptor, std::string imageFile);

  const std::string& imageFile() const { return imageFile_; }
  const std::vector<SpriteFrame>& frames() const { return frames_; }
  std::size_t frameCount() const { return frames_.size(); }
  // 1-based, clamped into range.
  const SpriteFrame& frame(int number) const;

 private:
  std::string imageFile_;
  std::vector<SpriteFrame> frames_;
};

}  // namespace engine
