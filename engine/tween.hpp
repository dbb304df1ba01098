#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/lifetime.hpp"
#include "engine/node.hpp"

namespace engine {

enum class Easing { Linear, OutQuad, InOutQuad };

// The properties a tween moves, each towards its end value; unset ones stay as they are.
struct TweenTo {
  std::optional<float> x, y, xScale, yScale, alpha;
};

struct TweenOptions {
  TweenTo to;
  double timeMs = 500;
  double delayMs = 0;
  Easing easing = Easing::Linear;
  // Runs once the end values are set, unless the node has gone by then.
  std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

// Moves display objects over time on the frame clock. A tween dies with its object.
class Tweens {
 public:
  TweenId to(Node& node, TweenOptions options);
  void cancel(TweenId id);
  void cancelAll(const Node& node);
  void advance(double ms);
  std::size_t active() const;

 private:
  struct Track {
    TweenId id;
    WeakRef<Node> node;
    TweenOptions options;
    TweenTo from;
    double elapsed = 0;
    bool started = false;
    bool done = false;
  };
  std::vector<Track> tracks_;
  TweenId next_ = 1;
};

// Calls a function after a delay on the frame clock, unless its owner has gone.
class Timers {
 public:
  using TimerId = std::uint64_t;
  TimerId after(double ms, Owner owner, std::function<void()> fn);
  void cancel(TimerId id);
  void advance(double ms);
  std::size_t active() const;

 private:
  struct Entry {
    TimerId id;
    double due;
    Owner owner;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  double now_ = 0;
  TimerId next_ = 1;
};

}  // namespace engine
