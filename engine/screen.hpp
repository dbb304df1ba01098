#pragma once

#include <string>

#include "engine/group.hpp"
#include "engine/lifetime.hpp"

namespace engine {

class Composer;

// One screen of the game. Steps in order: create (first showing), enter (every showing),
// leave (another screen replaces it), destroy (discarded).
class Screen {
 public:
  virtual ~Screen() = default;
  Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  virtual void create(Group& /*view*/) {}
  virtual void enter() {}
  virtual void leave() {}
  virtual void destroy() {}

  const std::string& name() const { return name_; }
  // The screen's own group, from create until destroy.
  Group& view() const { return *view_.get(); }
  bool hasView() const { return static_cast<bool>(view_); }
  // Expires when the screen is left: work asked for during one visit dies with it.
  Owner visit() const { return visit_.owner(); }

 private:
  friend class Composer;
  std::string name_;
  WeakRef<Group> view_;
  Lifetime visit_;
  bool created_ = false;
};

}  // namespace engine
