/*
 * Keeps screens by name and switches between them in two steps. gotoScreen() only notes the wish
 * in pending_; applyPending() carries it out, creating the screen and its view on first use, and
 * show() sets up the visual change with tweens. Destroyed screens wait in retired_ until
 * collectGarbage() or removeAll() frees them.
 */
#include "engine/composer.hpp"

namespace engine {

Composer::~Composer() {
  removeAll();
}

void Composer::define(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

void Composer::gotoScreen(const std::string& name, Transition transition) {
  if (!defined(name)) {
    if (const auto report = onUnknownScreen) report(name);
    return;
  }
  // A later request before the boundary replaces an earlier one, so only the last takes effect.
  pending_ = Pending{name, transition};
}

Screen* Composer::screen(const std::string& name) const {
  const auto it = screens_.find(name);
  return it == screens_.end() ? nullptr : it->second.get();
}

void Composer::applyPending() {
  if (!pending_) return;
  const Pending next = std::move(*pending_);
  // Cleared before any screen code runs, so that a gotoScreen() from leave(), create() or enter()
  // is kept for the next call.
  pending_.reset();

  Screen* outgoing = currentScreen();
  if (outgoing) {
    outgoing->visit_.end();
    outgoing->leave();
  }
  // References into a std::map survive insertions, so slot stays good if the factory or create()
  // adds other screens.
  auto& slot = screens_[next.name];
  if (!slot) {
    slot = factories_.at(next.name)();
    slot->name_ = next.name;
  }
  Screen& incoming = *slot;
  if (!incoming.created_) {
    Group& view = stage_.scene().add<Group>();
    view.id = next.name;
    view.anchorX = view.anchorY = 0;
    incoming.view_ = WeakRef<Group>(&view);
    incoming.created_ = true;
    incoming.create(view);
  }
  current_ = next.name;
  incoming.visit_.renew();
  // Going to the current screen runs leave() and enter() on it but passes no outgoing screen, or
  // it would be hidden right after being shown.
  show(incoming, outgoing == &incoming ? nullptr : outgoing, next.transition);
  incoming.enter();
}

void Composer::show(Screen& incoming, Screen* outgoing, const Transition& t) {
  Group& in = incoming.view();
  in.toFront();
  in.visible = true;
  in.alpha = 1;
  in.x = 0;
  Group* out = outgoing && outgoing->hasView() ? &outgoing->view() : nullptr;
  const float w = stage_.contentSize().width;
  if (t.effect == Effect::None || t.timeMs <= 0) {
    if (out) out->visible = false;
    return;
  }
  // Holds the name, not a pointer: the old screen may be destroyed before the tween ends.
  auto hideOut = [this, outName = outgoing ? outgoing->name() : std::string()] {
    // A quick change back may have made the old screen current again.
    Screen* o = outName == current_ ? nullptr : screen(outName);
    if (o && o->hasView()) {
      o->view().visible = false;
      o->view().alpha = 1;
      o->view().x = 0;
    }
  };
  switch (t.effect) {
    case Effect::Fade:
    case Effect::CrossFade:
      in.alpha = 0;
      tweens_.to(in, {{.alpha = 1.0f}, t.timeMs, 0, Easing::Linear, hideOut});
      if (out) tweens_.to(*out, {{.alpha = 0.0f}, t.timeMs});
      break;
    case Effect::SlideLeft:
    case Effect::FromRight:
      // With a width of 320, the new view goes from 320 to 0 while the old one goes from 0 to
      // -320.
      in.x = w;
      tweens_.to(in, {{.x = 0.0f}, t.timeMs, 0, Easing::OutQuad, hideOut});
      if (out) tweens_.to(*out, {{.x = -w}, t.timeMs, 0, Easing::OutQuad});
      break;
    case Effect::SlideRight:
    case Effect::FromLeft:
      in.x = -w;
      tweens_.to(in, {{.x = 0.0f}, t.timeMs, 0, Easing::OutQuad, hideOut});
      if (out) tweens_.to(*out, {{.x = w}, t.timeMs, 0, Easing::OutQuad});
      break;
    case Effect::None:
      break;
  }
}

void Composer::destroy(const std::string& name) {
  auto it = screens_.find(name);
  if (it == screens_.end()) return;
  std::unique_ptr<Screen> s = std::move(it->second);
  // name may refer to this very map key, as it does from removeAll(), so it must not be read after
  // the erase.
  screens_.erase(it);
  s->visit_.end();
  if (s->created_) s->destroy();
  if (Group* v = s->view_.get()) v->removeSelf();
  // It may be running one of its own handlers right now: free it at the end of the frame.
  retired_.push_back(std::move(s));
}

void Composer::removeScreen(const std::string& name) {
  if (name == current_) return;
  destroy(name);
}

void Composer::removeAll() {
  pending_.reset();
  if (Screen* s = currentScreen()) {
    s->visit_.end();
    s->leave();
  }
  while (!screens_.empty())
    destroy(screens_.begin()->first);
  current_.clear();
  // Frees the screens at once instead of leaving them for collectGarbage().
  retired_.clear();
}

}  // namespace engine
