/*
 * Runs tweens and delayed calls from a clock that moves only when advance is called. Both classes
 * collect what has finished, take it out of their lists and only then run the callbacks, so a
 * callback may add or cancel entries. Nodes and owners are held weakly, and a callback is skipped
 * once its object has gone.
 */
#include "engine/tween.hpp"

#include <algorithm>

namespace engine {

namespace {

float ease(Easing e, float t) {
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::OutQuad:
      return t * (2 - t);
    case Easing::InOutQuad:
      // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

void lerp(std::optional<float> from, std::optional<float> to, float t, float& value) {
  if (from && to) value = *from + (*to - *from) * t;
}

}  // namespace

TweenId Tweens::to(Node& node, TweenOptions options) {
  const TweenId id = next_++;
  tracks_.push_back({id, WeakRef<Node>(&node), std::move(options), {}, 0, false, false});
  return id;
}

void Tweens::cancel(TweenId id) {
  // Only marks the track; the next advance removes it, and its onComplete does not run.
  for (auto& t : tracks_) {
    if (t.id == id) t.done = true;
  }
}

void Tweens::cancelAll(const Node& node) {
  for (auto& t : tracks_) {
    if (t.node.get() == &node) t.done = true;
  }
}

void Tweens::advance(double ms) {
  std::vector<std::pair<Owner, std::function<void()>>> finished;
  // Completions run after the loop: they may start new tweens.
  for (auto& t : tracks_) {
    Node* n = t.node.get();
    if (t.done || !n) {
      t.done = true;
      continue;
    }
    t.elapsed += ms;
    if (t.elapsed < t.options.delayMs) continue;
    if (!t.started) {
      t.started = true;
      // Start values are read when the delay ends, not in to(), so the tween sets out from
      // wherever the node is by then.
      t.from = {n->x, n->y, n->xScale, n->yScale, n->alpha};
    }
    // Time past the delay counts: with a delay of 100 and 150 elapsed, the tween is already 50 ms
    // in.
    const double run = t.elapsed - t.options.delayMs;
    // A time of zero or less jumps straight to the end values and avoids the division.
    const float k =
        t.options.timeMs <= 0 ? 1.0f : static_cast<float>(std::min(1.0, run / t.options.timeMs));
    const float e = ease(t.options.easing, k);
    lerp(t.from.x, t.options.to.x, e, n->x);
    lerp(t.from.y, t.options.to.y, e, n->y);
    lerp(t.from.xScale, t.options.to.xScale, e, n->xScale);
    lerp(t.from.yScale, t.options.to.yScale, e, n->yScale);
    lerp(t.from.alpha, t.options.to.alpha, e, n->alpha);
    if (k >= 1) {
      t.done = true;
      if (t.options.onComplete)
        finished.emplace_back(n->lifetime(), std::move(t.options.onComplete));
    }
  }
  std::erase_if(tracks_, [](const Track& t) { return t.done; });
  for (auto& [owner, fn] : finished) {
    if (!owner.expired()) fn();
  }
}

std::size_t Tweens::active() const {
  return static_cast<std::size_t>(std::count_if(
      tracks_.begin(), tracks_.end(), [](const Track& t) { return !t.done && t.node.get(); }));
}

Timers::TimerId Timers::after(double ms, Owner owner, std::function<void()> fn) {
  const TimerId id = next_++;
  // The due time is absolute on this object's clock, which starts at 0 and grows by the ms given
  // to advance.
  entries_.push_back({id, now_ + ms, std::move(owner), std::move(fn)});
  return id;
}

void Timers::cancel(TimerId id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void Timers::advance(double ms) {
  now_ += ms;
  std::vector<Entry> due;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->due <= now_) {
      due.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Functions run in the order they were added, not by due time. One that adds a timer with no
  // delay sees it run at the next advance, not in this one.
  for (auto& e : due) {
    if (!e.owner.expired()) e.fn();
  }
}

std::size_t Timers::active() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const Entry& e) { return !e.owner.expired(); }));
}

}  // namespace engine
