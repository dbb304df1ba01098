/*
 * Reads a JSON descriptor into sheet frames and hands them out by number. Fields that are absent
 * or of the wrong type read as zero, empty or false, so they do not reject the sheet. A document
 * without a frames array, an entry that is not an object, or an empty list does.
 */
#include "engine/sprite_sheet.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

float num(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  return it != obj.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// A value of the wrong type reads as missing, as a number does in num().
std::string text(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag(const nlohmann::json& obj, const char* key) {
  const auto it = obj.find(key);
  return it != obj.end() && it->is_boolean() && it->get<bool>();
}

Rect rectOf(const nlohmann::json& frame, const char* key) {
  const auto it = frame.find(key);
  if (it == frame.end() || !it->is_object()) return {};
  return {num(*it, "x"), num(*it, "y"), num(*it, "width"), num(*it, "height")};
}

}  // namespace

std::optional<SpriteSheet> SpriteSheet::fromJson(const std::string& descriptor,
                                                 std::string imageFile) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const auto doc = nlohmann::json::parse(descriptor, nullptr, false);
  if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_array()) return {};
  std::vector<SpriteFrame> frames;
  for (const auto& f : doc["frames"]) {
    if (!f.is_object()) return {};
    SpriteFrame frame;
    frame.name = text(f, "name");
    frame.texture = rectOf(f, "textureRect");
    frame.color = rectOf(f, "spriteColorRect");
    const Rect src = rectOf(f, "spriteSourceSize");
    frame.source = {src.width, src.height};
    frame.trimmed = flag(f, "spriteTrimmed");
    frame.rotated = flag(f, "textureRotated");
    // A missing source size reads as zeros; the frame then takes the size of its texture
    // rectangle, 64 by 32 for one of 64 by 32.
    if (frame.source.width <= 0) frame.source = {frame.texture.width, frame.texture.height};
    frames.push_back(std::move(frame));
  }
  // frame() clamps into 1 to the frame count, which needs at least one frame to exist.
  if (frames.empty()) return {};
  return SpriteSheet(std::move(imageFile), std::move(frames));
}

const SpriteFrame& SpriteSheet::frame(int number) const {
  // With 8 frames, number 12 becomes 8 and so index 7, while 0 or less gives the first frame.
  const int i = std::clamp(number, 1, static_cast<int>(frames_.size())) - 1;
  return frames_[static_cast<std::size_t>(i)];
}

}  // namespace engine
