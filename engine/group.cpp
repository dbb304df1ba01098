/*
 * Keeps an ordered list of owned children and moves them within it or between groups. take() and
 * insert() are the two halves of a move: one gives up ownership and clears the parent link, the
 * other sets it and appends at the top. Bounds, time and expiry are worked out by going through
 * the children.
 */
#include "engine/group.hpp"

#include <algorithm>

#include "engine/stage.hpp"

namespace engine {

Group::~Group() = default;

bool isContainer(const Node& node) {
  return node.kind() == NodeKind::Group || node.kind() == NodeKind::Scroll;
}

Node& Group::insert(std::unique_ptr<Node> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

void Group::adopt(Node& child) {
  if (child.parent_ == this) {
    raise(child);
    return;
  }
  // A node without a parent is in no group, so there is no owner to take it from.
  if (!child.parent_) return;
  insert(child.parent_->take(child));
}

std::unique_ptr<Node> Group::take(Node& child) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void Group::removeAll() {
  // Relies on each removeSelf() taking the child out of children_; otherwise the loop would not
  // end.
  while (!children_.empty())
    children_.back()->removeSelf();
}

Node* Group::find(const std::string& childId) const {
  // Backwards means topmost first. A container's contents are tried before the container, so a
  // descendant wins over a group with the same id.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Node& c = **it;
    if (isContainer(c)) {
      if (Node* hit = static_cast<const Group&>(c).find(childId)) return hit;
    }
    if (c.id == childId) return &c;
  }
  return nullptr;
}

Rect Group::localBounds() const {
  Rect r;
  for (const auto& c : children_) {
    // Hidden children take no room; with none shown the bounds have no size.
    if (c->visible) r = r.united(c->boundsInParent());
  }
  return childTransform().apply(r);
}

Size Group::size() const {
  const Rect r = localBounds();
  return {r.width, r.height};
}

void Group::advance(double ms) {
  // Index loop: an animation step may remove siblings (they stay allocated until frame end).
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Node* c = children_[i].get();
    if (c->alive()) c->advance(ms);
  }
}

void Group::raise(Node& child) {
  auto owned = take(child);
  if (owned) insert(std::move(owned));
}

void Group::lower(Node& child) {
  auto owned = take(child);
  if (!owned) return;
  owned->parent_ = this;
  children_.insert(children_.begin(), std::move(owned));
}

void Group::expire() {
  for (auto& c : children_)
    c->expire();
  Node::expire();
}

}  // namespace engine
