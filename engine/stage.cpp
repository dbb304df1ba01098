#include "engine/stage.hpp"

#include <cmath>

#include "engine/scroll_view.hpp"

namespace engine {

namespace {
// How far a finger travels along a scroll area's axis before the area takes the touch over.
constexpr float kScrollSlop = 8;
}  // namespace

Stage::Stage(Size contentSize) : contentSize_(contentSize) {
  root_.stage_ = this;
  root_.anchorX = root_.anchorY = 0;
  // The alerts' layer is added second because later children count as lying above earlier ones.
  scene_ = &root_.add<Group>();
  alerts_ = &root_.add<Group>();
}

Stage::~Stage() {
  // Children must go before the graveyard's nodes that may still point at them as parents.
  root_.removeAll();
  graveyard_.clear();
}

namespace {

// Searches a shown node's children topmost first, as a finger meets them, and answers the
// first thing `visit` finds; a scroll area or a masked group is searched only inside its bounds.
template <class Visit>
Node* searchChildren(Node& node, Point p, Visit&& visit) {
  if (!isContainer(node)) return nullptr;
  const bool clips = node.kind() == NodeKind::Scroll || node.mask.has_value();
  if (clips && !node.worldBounds().contains(p)) return nullptr;
  auto& group = static_cast<Group&>(node);
  for (std::size_t i = group.count(); i-- > 0;) {
    Node* child = group.childAt(i);
    if (!child) continue;
    if (Node* found = visit(*child)) return found;
  }
  return nullptr;
}

}  // namespace

Node* Stage::pick(Node& node, const TouchEvent& event) {
  if (!node.visible || !node.alive()) return nullptr;
  const Point p{event.x, event.y};
  if (Node* hit = searchChildren(node, p, [&](Node& child) { return pick(child, event); }))
    return hit;
  if (node.acceptsTouch() && node.worldBounds().contains(p) && node.handleTouch(event)) {
    return &node;
  }
  return nullptr;
}

Node* Stage::grownHit(Node& node, Point p, Node*& grown) {
  if (!node.visible || !node.alive()) return nullptr;
  if (Node* exact = searchChildren(node, p, [&](Node& child) { return grownHit(child, p, grown); }))
    return exact;
  if (!node.acceptsTouch()) return nullptr;
  if (node.worldBounds().contains(p)) return &node;
  if (!grown && node.touchBounds().contains(p)) grown = &node;
  return nullptr;
}

Node* Stage::touch(TouchPhase phase, Point at) {
  TouchEvent event{phase, at.x, at.y, at.x, at.y};
  if (phase == TouchPhase::Began) {
    if (Node* previous = focus_.get()) {
      // A new touch while one is held: the system cancels the old one.
      event.phase = TouchPhase::Cancelled;
      previous->handleTouch(event);
      event.phase = TouchPhase::Began;
    }
    focus_ = {};
    start_ = at;
    Node* hit = nullptr;
    Node& layer = alerts_->count() > 0 ? *alerts_->childAt(alerts_->count() - 1) : *scene_;
    Node* grown = nullptr;
    Node* exact = grownHit(layer, at, grown);
    // Only a button's area grows; something exactly under the finger that is not a button (a
    // panel's card, the loading overlay) keeps the touch unless a grown button lies above it.
    if (grown && (!exact || exact->kind() != NodeKind::Button) && grown->handleTouch(event)) {
      hit = grown;
    } else {
      hit = pick(layer, event);
    }
    focus_ = WeakRef<Node>(hit);
    return hit;
  }
  event.xStart = start_.x;
  event.yStart = start_.y;
  if (phase == TouchPhase::Moved) takeOverByScroll(event);
  Node* target = focus_.get();
  if (!target) return nullptr;
  target->handleTouch(event);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) focus_ = {};
  return target;
}

void Stage::takeOverByScroll(const TouchEvent& event) {
  Node* target = focus_.get();
  if (!target || target->kind() == NodeKind::Scroll) return;
  for (Group* p = target->parent(); p; p = p->parent()) {
    if (p->kind() != NodeKind::Scroll) continue;
    auto& scroll = static_cast<ScrollView&>(*p);
    const float travel = scroll.direction() == ScrollDirection::Horizontal
                             ? std::abs(event.x - event.xStart)
                             : std::abs(event.y - event.yStart);
    // Only the nearest scroll area is considered. In a vertical one, a finger moved 20 sideways
    // and 3 down stays with its target, and no outer area is tried.
    if (travel < kScrollSlop) return;
    TouchEvent cancel = event;
    cancel.phase = TouchPhase::Cancelled;
    target->handleTouch(cancel);
    TouchEvent began = event;
    // The scroll area starts from where the finger first came down, so the travel made before the
    // takeover still counts.
    began.phase = TouchPhase::Began;
    began.x = event.xStart;
    began.y = event.yStart;
    scroll.handleTouch(began);
    focus_ = WeakRef<Node>(&scroll);
    return;
  }
}

void Stage::beginEditing(TextField& field) {
  // The old field leaves editing before the new one enters, which keeps at most one field in
  // editing through here.
  if (TextField* old = editing_.get(); old && old != &field) old->setEditing(false);
  field.setEditing(true);
  editing_ = WeakRef<TextField>(&field);
}

void Stage::endEditing() {
  if (TextField* field = editing_.get()) field->setEditing(false);
  editing_ = {};
}

void Stage::bury(std::unique_ptr<Node> node) {
  if (node) graveyard_.push_back(std::move(node));
}

void Stage::collectGarbage() {
  // Destroying may bury more (nothing does today), so swap out first.
  auto dead = std::move(graveyard_);
  // A moved-from vector is only promised to be valid, not empty, so it is cleared before the nodes
  // are destroyed.
  graveyard_.clear();
  dead.clear();
}

}  // namespace engine
