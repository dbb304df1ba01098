#pragma once

#include <memory>
#include <vector>

#include "engine/node.hpp"

namespace engine {

// A node that owns children; insertion order is draw order, bottom to top.
class Group : public Node {
 public:
  Group() : Node(NodeKind::Group) {}
  ~Group() override;

 protected:
  explicit Group(NodeKind kind) : Node(kind) {}

 public:
  template <class T, class... Args>
  T& add(Args&&... args) {
    return static_cast<T&>(insert(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Node& insert(std::unique_ptr<Node> child);
  // Moves a node from wherever it is to the top of this group.
  void adopt(Node& child);
  std::unique_ptr<Node> take(Node& child);
  void removeAll();

  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  std::size_t count() const { return children_.size(); }
  Node* childAt(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Depth-first search for the topmost descendant with this id.
  Node* find(const std::string& childId) const;

  Size size() const override;
  Rect localBounds() const override;
  void advance(double ms) override;

  void raise(Node& child);
  void lower(Node& child);

 protected:
  void expire() override;

 private:
  friend class Stage;
  friend class Node;
  Stage* stage_ = nullptr;  // set only on the stage's root
  std::vector<std::unique_ptr<Node>> children_;
};

// Groups and scroll areas hold children; everything else is a leaf.
bool isContainer(const Node& node);

}  // namespace engine
