#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen.hpp"
#include "engine/stage.hpp"
#include "engine/tween.hpp"

namespace engine {

enum class Effect { None, Fade, CrossFade, SlideLeft, SlideRight, FromRight, FromLeft };

struct Transition {
  Effect effect = Effect::None;
  double timeMs = 0;
};

// Screens addressed by name. A change asked for during a frame takes effect at the frame
// boundary: the old screen's leave runs, then the new one's create (the first time) and enter.
class Composer {
 public:
  using Factory = std::function<std::unique_ptr<Screen>()>;

  Composer(Stage& stage, Tweens& tweens) : stage_(stage), tweens_(tweens) {}
  ~Composer();

  void define(const std::string& name, Factory factory);
  bool defined(const std::string& name) const { return factories_.count(name) > 0; }
  // Every name defined, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_)
      out.push_back(name);
    return out;
  }
  // Going to a name that was never defined changes nothing and reports the name here (tests
  // fail on it; the app says so on its error output).
  void gotoScreen(const std::string& name, Transition transition = {});
  std::function<void(const std::string& name)> onUnknownScreen;
  // Destroys a screen that is not on show; its next showing creates it anew.
  void removeScreen(const std::string& name);
  void removeAll();

  void applyPending();
  void collectGarbage() { retired_.clear(); }
  bool changePending() const { return pending_.has_value(); }

  const std::string& current() const { return current_; }
  Screen* screen(const std::string& name) const;
  Screen* currentScreen() const { return screen(current_); }

 private:
  struct Pending {
    std::string name;
    Transition transition;
  };
  void show(Screen& incoming, Screen* outgoing, const Transition& transition);
  void destroy(const std::string& name);

  Stage& stage_;
  Tweens& tweens_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::unique_ptr<Screen>> screens_;
  std::vector<std::unique_ptr<Screen>> retired_;
  std::optional<Pending> pending_;
  std::string current_;
};

}  // namespace engine
