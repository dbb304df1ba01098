#pragma once

#include <memory>
#include <utility>

namespace engine {

// A weak handle on whoever asked for asynchronous work. When the owner goes, the handle
// expires and the engine drops the work's callback instead of running it.
using Owner = std::weak_ptr<const void>;

// Embedded in anything that owns callbacks (display objects, screen visits).
class Lifetime {
 public:
  Lifetime() : anchor_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  Owner owner() const { return anchor_; }
  bool alive() const { return anchor_ != nullptr; }
  // Expires every handle given out so far.
  void end() { anchor_.reset(); }
  // Expires old handles and starts a fresh lifetime (a new screen visit).
  void renew() { anchor_ = std::make_shared<char>(0); }

 private:
  std::shared_ptr<const void> anchor_;
};

// Wraps a callback so that it runs only while its owner lives.
template <class F>
auto guarded(Owner owner, F fn) {
  return [owner = std::move(owner), fn = std::move(fn)](auto&&... args) {
    if (!owner.expired()) fn(std::forward<decltype(args)>(args)...);
  };
}

// A non-owning reference that turns null when its target's lifetime ends.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  explicit WeakRef(T& target) : owner_(target.lifetime()), target_(&target) {}
  WeakRef(T* target) {  // NOLINT: implicit from pointer reads well at call sites
    if (target) *this = WeakRef(*target);
  }
  // For an object that lives exactly as long as some other lifetime (an interface of a node).
  WeakRef(Owner owner, T* target) : owner_(std::move(owner)), target_(target) {}

  T* get() const { return owner_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Owner owner_;
  T* target_ = nullptr;
};

}  // namespace engine
