/*
 * Drives the engine the way a player would. Taps and touches by id look up a shown node and touch
 * the centre of its world bounds, so the stage decides what receives the touch. advance() moves
 * virtual time in frame-sized steps, while settle() alternates short real waits with frames until
 * the engine is idle.
 */
#include "engine/headless.hpp"

#include <algorithm>
#include <chrono>

#include "engine/tree_json.hpp"

namespace engine {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// A hidden node hides everything below it, unlike Group::find(), which ignores visibility.
// Children are searched before the node itself, topmost first.
Node* findShown(const Node& node, const std::string& id) {
  if (!node.visible) return nullptr;
  if (isContainer(node)) {
    const auto& kids = static_cast<const Group&>(node).children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (Node* hit = findShown(**it, id)) return hit;
    }
  }
  return node.id == id ? const_cast<Node*>(&node) : nullptr;
}

}  // namespace

std::optional<std::string> Headless::Hit::id() const {
  for (const Node* n = node; n; n = n->parent()) {
    if (!n->id.empty()) return n->id;
  }
  return std::nullopt;
}

Node* Headless::find(const std::string& id) const {
  Stage& stage = engine_.stage();
  if (Node* hit = findShown(stage.alertLayer(), id)) return hit;
  return findShown(stage.scene(), id);
}

Headless::Hit Headless::tapAt(Point at) {
  Hit hit{true, engine_.stage().touch(TouchPhase::Began, at)};
  engine_.stage().touch(TouchPhase::Ended, at);
  return hit;
}

Headless::Hit Headless::tap(const std::string& id) {
  const Node* target = find(id);
  if (!target) return {};
  return tapAt(target->worldBounds().centre());
}

Headless::Hit Headless::touchAt(Point at, TouchPhase phase) {
  return {true, engine_.stage().touch(phase, at)};
}

Headless::Hit Headless::touch(const std::string& id, TouchPhase phase) {
  const Node* target = find(id);
  if (!target) return {};
  return touchAt(target->worldBounds().centre(), phase);
}

bool Headless::type(const std::string& id, const std::string& text) {
  Node* n = find(id);
  if (!n || n->kind() != NodeKind::Field) return false;
  auto& field = static_cast<TextField&>(*n);
  // Refused before editing begins, so typing at a disabled field does not start an edit.
  if (!field.enabled()) return false;
  engine_.stage().beginEditing(field);
  field.type(text);
  return true;
}

bool Headless::submit(const std::string& id) {
  Node* n = find(id);
  if (!n || n->kind() != NodeKind::Field) return false;
  static_cast<TextField&>(*n).submit();
  return true;
}

void Headless::advance(double ms) {
  // 40 ms becomes two full frames and one of about 6.67 ms. The small threshold drops rounding
  // leftovers instead of running a frame for them.
  while (ms > 1e-9) {
    const double step = std::min(ms, kFrameMs);
    engine_.frame(step);
    ms -= step;
  }
}

std::size_t Headless::settle(double timeoutMs) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
  // A frame of no length delivers what is already waiting without moving the clock, so an engine
  // with nothing left to do returns at once.
  engine_.frame(0);
  while (!engine_.idle() && std::chrono::steady_clock::now() < until) {
    // Real time and the engine's clock part here: each pass waits up to 5 ms but adds 1/60 s to
    // the clock, so timers and tweens run on.
    engine_.transport().wait(5);
    // However long a real transfer takes, only advance() may time it out.
    engine_.frame(kFrameMs, Engine::TransferTime::Held);
  }
  return engine_.transport().inFlight();
}

nlohmann::json Headless::tree() const {
  Composer& c = engine_.composer();
  if (Screen* s = c.currentScreen(); s && s->hasView()) return describeTree(s->view());
  return describeTree(engine_.stage().scene());
}

std::vector<nlohmann::json> Headless::drawn() const {
  return flattenTree(tree());
}

}  // namespace engine
