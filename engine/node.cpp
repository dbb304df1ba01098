/*
 * Answers questions about a node by climbing its parent links, and takes it out of the tree.
 * Stage, visibility and world position are worked out afresh on each call, so nothing has to be
 * updated when an ancestor moves or hides. Removal goes through the parent, which owns the node,
 * and then hands it to the stage.
 */
#include "engine/node.hpp"

#include "engine/group.hpp"
#include "engine/stage.hpp"

namespace engine {

const char* kindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::Group:
      return "group";
    case NodeKind::Image:
      return "image";
    case NodeKind::Rect:
      return "rect";
    case NodeKind::Text:
      return "text";
    case NodeKind::Button:
      return "button";
    case NodeKind::Sprite:
      return "sprite";
    case NodeKind::Scroll:
      return "scroll";
    case NodeKind::Field:
      return "field";
    case NodeKind::CheckBox:
      return "checkbox";
    case NodeKind::Radio:
      return "radio";
  }
  return "group";
}

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "began";
}

Node::~Node() = default;

Stage* Node::stage() const {
  const Node* n = this;
  while (n->parent_)
    n = n->parent_;
  // A scroll area at the root gives null here although it derives from Group, because its kind is
  // Scroll.
  if (n->kind_ != NodeKind::Group) return nullptr;
  return static_cast<const Group*>(n)->stage_;
}

bool Node::shown() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible) return false;
  }
  return stage() != nullptr;
}

Rect Node::localBounds() const {
  const Size s = size();
  return {-anchorX * s.width, -anchorY * s.height, s.width, s.height};
}

Transform Node::worldTransform() const {
  Transform t = localTransform();
  for (const Node* p = parent_; p; p = p->parent_) {
    // Each ancestor goes in front, with its childTransform between its own place and what lies
    // inside, so scrolling shifts the contents but not the window.
    t = p->localTransform().then(p->childTransform()).then(t);
  }
  return t;
}

Rect Node::worldBounds() const {
  return worldTransform().apply(localBounds());
}

bool Node::handleTouch(const TouchEvent& event) {
  if (onTouch) {
    // The handler may remove this node; keep the callable alive for the call.
    const auto handler = onTouch;
    return handler(event) || blocksTouches;
  }
  return blocksTouches;
}

void Node::toFront() {
  if (parent_) parent_->raise(*this);
}

void Node::toBack() {
  if (parent_) parent_->lower(*this);
}

void Node::removeSelf() {
  if (!parent_) return;
  // Found through the parent links, so it must be read before take. Expiring before bury turns
  // weak handles null while the memory still lasts; off the stage, the node is deleted on return.
  Stage* s = stage();
  std::unique_ptr<Node> self = parent_->take(*this);
  self->expire();
  if (s) s->bury(std::move(self));
}

void Node::expire() {
  lifetime_.end();
}

}  // namespace engine
