#pragma once

namespace lumora {

// An action that starts a request or a dialog runs once at a time: a tap while it runs is
// ignored, whatever else enables or disables its button meanwhile. Every way the action ends
// calls end().
class OneAtATime {
 public:
  // True when nothing runs: the action starts and runs from now.
  bool begin() {
    if (running_) return false;
    running_ = true;
    return true;
  }
  void end() { running_ = false; }
  bool running() const { return running_; }

 private:
  bool running_ = false;
};

}  // namespace lumora
