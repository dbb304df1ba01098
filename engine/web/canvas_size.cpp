#include "engine/web/canvas_size.hpp"

#include "engine/web/page_calls.hpp"

namespace engine::web {

void fitCanvas(SDL_Window* window) {
  const int width = lumora_viewport_width();
  const int height = lumora_viewport_height();
  if (width <= 0 || height <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // With high density allowed, SDL's window size is in the page's CSS pixels and the canvas
  // holds the device pixels behind them.
  if (w != width || h != height) SDL_SetWindowSize(window, width, height);
}

void announceReady(const DeviceInfo& device, const ContentArea& area) {
  lumora_page_ready(area.pixelsPerUnit, area.offset.x, area.offset.y, device.screenWidth,
                    device.screenHeight);
}

}  // namespace engine::web
