#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/lifetime.hpp"
#include "engine/stage.hpp"

namespace engine {

struct AlertInfo {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
};

// Modal message boxes like a phone's native alert. While one is open, touches reach only the
// newest alert's buttons; several stack with the newest on top.
class Alerts {
 public:
  Alerts(Stage& stage, Display& display) : stage_(stage), display_(display) {}

  // A message with its buttons, none of which does more than close it.
  void show(std::string title, std::string message, std::vector<std::string> buttons);
  // onClose receives the index of the pressed button, unless its owner has gone by then.
  void show(std::string title, std::string message, std::vector<std::string> buttons, Owner owner,
            std::function<void(int index)> onClose);
  std::vector<AlertInfo> open() const;
  std::size_t count() const { return entries_.size(); }
  // Presses a button of the newest alert. False when there is no alert or no such button.
  bool press(int index);
  bool press(const std::string& label);

 private:
  struct Entry {
    AlertInfo info;
    Owner owner;
    std::function<void(int)> onClose;
    WeakRef<Node> view;
  };
  void build(Entry& entry);

  Stage& stage_;
  Display& display_;
  std::vector<Entry> entries_;
};

}  // namespace engine
