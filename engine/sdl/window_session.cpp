/*
 * Opens the window and drives the play loop: each pass handles waiting events, advances the engine
 * by the time measured since the last pass, then draws and presents the tree. The constructor
 * builds window, renderer, tree renderer and input translator in that order and returns early when
 * one of the first two fails. run() therefore checks ok() first, and a driver that calls
 * handleEvents() and present() itself has to do the same.
 */
#include "engine/sdl/window_session.hpp"

#include <algorithm>

namespace engine::sdl {

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// A longer pause (a dragged window, a debugger) must not make animations jump.
constexpr double kLongestFrameMs = 100;

}  // namespace

// One factor for both sides keeps the shape, and the 1.0 among the candidates prevents enlarging.
// A 1000 by 2000 screen on a usable area of 1600 by 1000 gets 0.475 from the height, so about 475
// by 950.
SDL_Point fittedWindowSize(const DeviceInfo& d) {
  SDL_Rect usable{0, 0, d.screenWidth, d.screenHeight};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double fit =
      std::min({1.0, 0.95 * usable.w / d.screenWidth, 0.95 * usable.h / d.screenHeight});
  return {std::max(1, static_cast<int>(d.screenWidth * fit)),
          std::max(1, static_cast<int>(d.screenHeight * fit))};
}

WindowSession::WindowSession(Engine& engine) : engine_(engine) {
  const DeviceInfo& d = engine.device();
  const SDL_Point size = fittedWindowSize(d);
  window_.reset(SDL_CreateWindow("Lumora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                 size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    SDL_Log("no window (%s)", SDL_GetError());
    return;
  }
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  // Without an accelerated renderer that syncs to the display, software drawing is the second
  // choice.
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    SDL_Log("no renderer (%s)", SDL_GetError());
    return;
  }
  // Asks what the renderer really does, since the one obtained may lack vsync; run() then has to
  // pace the frames itself.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  // The tree is drawn in device pixels; SDL scales them to the window and back for the mouse.
  SDL_RenderSetLogicalSize(renderer_.get(), d.screenWidth, d.screenHeight);
  tree_ = std::make_unique<TreeRenderer>(renderer_.get(), engine.paths(), engine.pictureChanges(),
                                         engine.picturesAhead(), engine.contentArea(),
                                         defaultFontChoices());
  input_ = std::make_unique<InputTranslator>(engine.stage(), engine.contentArea(), d.screenWidth,
                                             d.screenHeight);
}

bool WindowSession::handleEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    input_->handle(e);
  }
  return true;
}

void WindowSession::present() {
  input_->syncTextInput();
  tree_->draw(engine_.stage(), engine_.now());
  SDL_RenderPresent(renderer_.get());
}

int WindowSession::run() {
  if (!ok()) return 1;
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  Uint64 last = SDL_GetPerformanceCounter();
  while (handleEvents()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Time beyond the limit is dropped, not caught up later: after a pause of three seconds the
    // engine moves on by 100 ms, and `last` is already the present.
    engine_.frame(std::min(kLongestFrameMs, static_cast<double>(now - last) / ticksPerMs));
    last = now;
    present();
    if (onShown && !onShown()) break;
    // Without vsync presenting does not wait for the display, so the rest of the frame is slept
    // away: 5 ms spent of 16.67 leaves a delay of 11, the fraction cut off.
    if (!vsync_) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerMs;
      if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
    }
  }
  return 0;
}

}  // namespace engine::sdl
