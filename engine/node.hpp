#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/geometry.hpp"
#include "engine/lifetime.hpp"
#include "engine/touch.hpp"

namespace engine {

class Group;
class Stage;

enum class NodeKind { Group, Image, Rect, Text, Button, Sprite, Scroll, Field, CheckBox, Radio };

const char* kindName(NodeKind kind);

// A picture that clips what it is set on: only where the mask is opaque does the object show.
struct Mask {
  std::string file;
  float scaleX = 1, scaleY = 1;
  float x = 0, y = 0;  // offset of the mask's centre from the object's centre
};

// One object of the display tree. Its parent owns it; everyone else holds a WeakRef or an Owner.
class Node {
 public:
  explicit Node(NodeKind kind) : kind_(kind) {}
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeKind kind() const { return kind_; }
  Owner lifetime() const { return lifetime_.owner(); }
  bool alive() const { return lifetime_.alive(); }

  // The id a button, panel or field carries so that tests and the automation driver find it.
  std::string id;

  float x = 0, y = 0;
  float anchorX = 0.5f, anchorY = 0.5f;  // groups ignore anchors: their origin is the anchor
  float xScale = 1, yScale = 1;
  float alpha = 1;
  bool visible = true;
  std::optional<Mask> mask;

  void setPosition(float px, float py) {
    x = px;
    y = py;
  }
  void setScale(float s) { xScale = yScale = s; }
  void setAnchor(float ax, float ay) {
    anchorX = ax;
    anchorY = ay;
  }

  Group* parent() const { return parent_; }
  Stage* stage() const;
  // Visible and every ancestor visible, up to the stage.
  bool shown() const;

  // Unscaled size in the node's own units; groups report the extent of their children.
  virtual Size size() const { return {0, 0}; }
  float width() const { return size().width; }
  float height() const { return size().height; }
  // The node's extent in its own coordinates (before its position and scale).
  virtual Rect localBounds() const;
  Transform localTransform() const { return {xScale, yScale, x, y}; }
  // Where a container puts its children inside itself (a scroll area shifts them).
  virtual Transform childTransform() const { return {}; }
  Transform worldTransform() const;
  Rect worldBounds() const;
  // Edges in the parent's coordinates, after scale: handy for aligning neighbours.
  Rect boundsInParent() const { return localTransform().apply(localBounds()); }

  // Touch handling: a node takes a touch when acceptsTouch() and its handler returns true.
  std::function<bool(const TouchEvent&)> onTouch;
  // Take touches over the whole bounds even where nothing is drawn (the loading overlay).
  bool blocksTouches = false;
  virtual bool acceptsTouch() const { return blocksTouches || static_cast<bool>(onTouch); }
  // Where a touch reaches it, in content units: its bounds, or more for a small control.
  virtual Rect touchBounds() const { return worldBounds(); }
  virtual bool handleTouch(const TouchEvent& event);

  // Called once a frame while the node is on the stage (animations).
  virtual void advance(double /*ms*/) {}

  void toFront();
  void toBack();
  // Detaches the node at once (its callbacks stop); its memory goes at the end of the frame.
  void removeSelf();

 protected:
  friend class Group;
  // Ends the lifetime of this node and everything inside it.
  virtual void expire();

 private:
  NodeKind kind_;
  Group* parent_ = nullptr;
  Lifetime lifetime_;
};

}  // namespace engine
