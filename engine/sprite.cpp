/*
 * Turns elapsed time into a frame of the current sequence. advance() adds milliseconds only while
 * playing, and frame() works out the shown frame from that total on each call, so no frame counter
 * needs keeping in step. size() follows the shown frame and can change as the animation runs.
 */
#include "engine/sprite.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Sprite::Sprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> sequences)
    : Node(NodeKind::Sprite), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
  // current() indexes the list without a check, so an empty one gets a sequence over the whole
  // sheet.
  if (sequences_.empty()) {
    sequences_.push_back({"default", 1, static_cast<int>(sheet_->frameCount()), 1000, 0});
  }
}

bool Sprite::setSequence(const std::string& name) {
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name == name) {
      index_ = i;
      elapsed_ = 0;
      return true;
    }
  }
  return false;
}

double Sprite::frameMs() const {
  const auto& seq = current();
  return seq.timeMs / std::max(1, seq.count);
}

int Sprite::frame() const {
  const auto& seq = current();
  const double per = frameMs();
  // The small addition keeps a quotient that rounding left just below a whole number from showing
  // the previous frame.
  long step = per > 0 ? static_cast<long>(std::floor(elapsed_ / per + 1e-9)) : 0;
  if (seq.loopCount > 0) {
    // A finite run rests on its last step: 4 frames looped twice stop at step 7, the fourth frame.
    step = std::min<long>(step, static_cast<long>(seq.count) * seq.loopCount - 1);
  }
  return seq.start + static_cast<int>(step % std::max(1, seq.count));
}

Size Sprite::size() const {
  return sheet_->frame(frame()).source;
}

void Sprite::advance(double ms) {
  if (!playing_) return;
  elapsed_ += ms;
  const auto& seq = current();
  if (seq.loopCount > 0 && elapsed_ >= seq.timeMs * seq.loopCount) playing_ = false;
}

}  // namespace engine
