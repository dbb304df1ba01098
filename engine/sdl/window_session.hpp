#pragma once

#include <functional>
#include <memory>

#include "engine/engine.hpp"
#include "engine/sdl/input_translator.hpp"
#include "engine/sdl/tree_renderer.hpp"

namespace engine::sdl {

// The window's size for a device's screen: the screen's, shrunk to fit the desktop while keeping
// its shape.
SDL_Point fittedWindowSize(const DeviceInfo& device);

// A portrait window the size of the device's screen (smaller when the desktop is), drawn at
// 60 frames a second on the real clock.
class WindowSession {
 public:
  explicit WindowSession(Engine& engine);
  bool ok() const { return static_cast<bool>(tree_); }
  // Plays until the window closes or onShown says to stop; returns the exit status.
  int run();
  std::function<bool()> onShown;

  // For a driver that keeps its own clock: handles the window's events (false once it has been
  // closed) and shows the current frame.
  bool handleEvents();
  void present();

  Engine& engine_;
  WindowPtr window_;
  RendererPtr renderer_;
  bool vsync_ = false;
  std::unique_ptr<TreeRenderer> tree_;
  std::unique_ptr<InputTranslator> input_;
};

}  // namespace engine::sdl
