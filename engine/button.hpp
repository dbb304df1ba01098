#pragma once

#include <functional>
#include <string>

#include "engine/node.hpp"
#include "engine/text_metrics.hpp"

namespace engine {

// Whether a cancelled touch (from the system, or a scroll area taking over) also releases.
enum class CancelAction { Ignore, Release };

// A picture that acts when the touch on it ends inside it. While pressed it shows its pressed
// picture; a disabled button takes no touches at all and is drawn dimmed.
class Button : public Node {
 public:
  struct Pictures {
    std::string normal;
    std::string pressed;  // empty: the normal picture is kept while pressed
  };

  Button(Pictures pictures, Size size)
      : Node(NodeKind::Button), pictures_(std::move(pictures)), size_(size) {}

  std::function<void()> onRelease;
  std::function<void()> onPress;
  CancelAction cancelAction = CancelAction::Ignore;

  // An optional caption drawn centred on the picture.
  std::string label;
  Font labelFont;
  Color labelColor{255, 255, 255, 255};

  const Pictures& pictures() const { return pictures_; }
  // The picture on show right now.
  const std::string& picture() const {
    return pressed_ && !pictures_.pressed.empty() ? pictures_.pressed : pictures_.normal;
  }
  void setPictures(Pictures pictures, Size size) {
    pictures_ = std::move(pictures);
    size_ = size;
  }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool pressed() const { return pressed_; }

  Size size() const override { return size_; }
  void setSize(float w, float h) { size_ = {w, h}; }
  bool acceptsTouch() const override { return enabled_; }
  // A finger's width at the least, however small the picture: 44 content units each way.
  static constexpr float kLeastTouch = 44;
  Rect touchBounds() const override { return worldBounds().grownTo(kLeastTouch); }
  bool handleTouch(const TouchEvent& event) override;

 private:
  void release();

  Pictures pictures_;
  Size size_;
  bool enabled_ = true;
  bool pressed_ = false;
};

}  // namespace engine
