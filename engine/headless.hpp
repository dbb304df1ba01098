#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"

namespace engine {

// Plays the game without a person: taps by id through real hit testing, single touch phases,
// typing, virtual time, alerts and the display tree. The automation driver and the screen
// tests stand on it.
class Headless {
 public:
  explicit Headless(Engine& engine) : engine_(engine) {}

  // The topmost shown object with this id (alerts first), or null.
  Node* find(const std::string& id) const;
  // The result of a touch: whether the id was found, and what took the touch.
  struct Hit {
    bool found = false;
    Node* node = nullptr;
    // The id of the object that took the touch, or of its nearest ancestor that has one.
    std::optional<std::string> id() const;
  };
  Hit tap(const std::string& id);
  Hit tapAt(Point at);
  Hit touch(const std::string& id, TouchPhase phase);
  Hit touchAt(Point at, TouchPhase phase);
  bool type(const std::string& id, const std::string& text);
  bool submit(const std::string& id);

  // Runs ms of virtual time in frames of at most 1/60 s; transfers can time out on it.
  void advance(double ms);
  // Runs frames until idle or until the real-time limit; returns transfers still in flight.
  // Its frames move the clock but never time a transfer out.
  std::size_t settle(double timeoutMs = 5000);

  nlohmann::json tree() const;
  // Every node of the tree in the order it is drawn, each described as in tree().
  std::vector<nlohmann::json> drawn() const;

 private:
  Engine& engine_;
};

}  // namespace engine
