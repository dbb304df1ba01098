#pragma once

#include <SDL.h>

#include "engine/content_area.hpp"

namespace engine::web {

// Keeps the window (the page's canvas) the size of the browser's viewport, through rotations
// and resizes. The renderer's logical size stays the device screen's, so the content area
// scales inside it exactly as in a resized native window.
void fitCanvas(SDL_Window* window);

// Tells the page that the first frame is on its way (it takes its loading message down), and
// where the content area lies.
void announceReady(const DeviceInfo& device, const ContentArea& area);

}  // namespace engine::web
