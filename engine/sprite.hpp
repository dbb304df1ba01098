#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"
#include "engine/sprite_sheet.hpp"

namespace engine {

struct SpriteSequence {
  std::string name;
  int start = 1;         // first frame, 1-based
  int count = 1;         // frames in the sequence
  double timeMs = 1000;  // for all of its frames
  int loopCount = 0;     // 0 loops without end
};

// An animation that plays named sequences of a sheet on the frame clock.
class Sprite : public Node {
 public:
  Sprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> sequences);

  const SpriteSheet& sheet() const { return *sheet_; }
  const std::vector<SpriteSequence>& sequences() const { return sequences_; }
  // Switches to a sequence from its first frame; an unknown name changes nothing.
  bool setSequence(const std::string& name);
  const std::string& sequence() const { return current().name; }
  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  bool playing() const { return playing_; }
  double frameMs() const;
  // The sheet frame on show, 1-based.
  int frame() const;

  Size size() const override;
  void advance(double ms) override;

 private:
  const SpriteSequence& current() const { return sequences_[index_]; }

  std::shared_ptr<const SpriteSheet> sheet_;
  std::vector<SpriteSequence> sequences_;
  std::size_t index_ = 0;
  bool playing_ = false;
  double elapsed_ = 0;
};

}  // namespace engine
