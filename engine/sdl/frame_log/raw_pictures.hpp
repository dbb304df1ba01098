#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content_area.hpp"

namespace bench {

// SDL alone starting as a program with no engine would: a window the size the game's window
// has, drawn by the software renderer, then each batch of picture files decoded and drawn at
// their own size, one shown frame per batch; `shown(i)` runs once batch i is on show. The anchor
// the game's start-up is read against. Returns false when SDL cannot start.
bool rawPictures(const engine::DeviceInfo& device,
                 const std::vector<std::vector<std::string>>& batches,
                 const std::function<void(std::size_t)>& shown);

}  // namespace bench
