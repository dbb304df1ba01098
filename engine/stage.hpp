#pragma once

#include <memory>
#include <vector>

#include "engine/group.hpp"
#include "engine/text_field.hpp"

namespace engine {

// The root of the display tree: the screens' layer, the alerts' layer above it, touch dispatch
// and the end-of-frame disposal of removed objects.
class Stage {
 public:
  explicit Stage(Size contentSize);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Size contentSize() const { return contentSize_; }
  Group& root() { return root_; }
  Group& scene() { return *scene_; }
  Group& alertLayer() { return *alerts_; }

  // Delivers one touch phase at a point in content units. Began goes to the topmost shown object
  // that takes it (while an alert is open, only the newest alert is searched); a touch beside a
  // small button, within its touch area, goes to it unless another button or something that
  // takes touches above it lies under the finger. The later phases go to the object that took
  // the touch. Returns that object, or null.
  Node* touch(TouchPhase phase, Point at);
  bool touchActive() const { return static_cast<bool>(focus_); }

  void beginEditing(TextField& field);
  void endEditing();
  TextField* editingField() const { return editing_.get(); }

  void bury(std::unique_ptr<Node> node);
  void collectGarbage();
  std::size_t buried() const { return graveyard_.size(); }

 private:
  Node* pick(Node& node, const TouchEvent& event);
  // The small control whose grown touch area takes a touch that nothing lies exactly under.
  Node* grownHit(Node& node, Point p, Node*& grown);
  void takeOverByScroll(const TouchEvent& event);

  Size contentSize_;
  Group root_;
  Group* scene_;
  Group* alerts_;
  WeakRef<Node> focus_;
  Point start_;
  WeakRef<TextField> editing_;
  std::vector<std::unique_ptr<Node>> graveyard_;
};

}  // namespace engine
