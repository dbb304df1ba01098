#pragma once

#include <cstddef>
#include <vector>

#include "content/content.hpp"
#include "game/player.hpp"

namespace lumora::server {

// The catalogue of one kind in the content's order, which the app's shop pictures follow.
std::vector<const Tool*> catalogueOf(const Content& content, ToolKind kind);

// The tools of one kind the player holds, in catalogue order; tools the content no longer
// names are left out.
std::vector<HeldTool> heldOfKind(const std::vector<HeldTool>& held, const Content& content,
                                 ToolKind kind);

}  // namespace lumora::server
