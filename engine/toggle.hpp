#pragma once

#include <functional>
#include <string>

#include "engine/node.hpp"

namespace engine {

// A check box, or a radio button that unchecks the other radio buttons of its group.
class Toggle : public Node {
 public:
  struct Pictures {
    std::string off;
    std::string on;  // empty: the engine draws a plain box or dot
  };

  Toggle(NodeKind kind, Pictures pictures, Size size)
      : Node(kind), pictures_(std::move(pictures)), size_(size) {}

  std::function<void()> onPress;

  const Pictures& pictures() const { return pictures_; }
  const std::string& picture() const { return checked_ ? pictures_.on : pictures_.off; }
  bool checked() const { return checked_; }
  void setChecked(bool on);
  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isRadio() const { return kind() == NodeKind::Radio; }

  Size size() const override { return size_; }
  bool acceptsTouch() const override { return enabled_; }
  bool handleTouch(const TouchEvent& event) override;

 private:
  Pictures pictures_;
  Size size_;
  bool checked_ = false;
  bool enabled_ = true;
};

}  // namespace engine
