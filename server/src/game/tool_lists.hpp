#pragma once

#include <cstddef>
#include <vector>

#include "content/content.hpp"
#include "game/player.hpp"

namespace lumora::server {

// Where one page of a list lies: `count` entries from `first`, out of `pageall` pages. An empty
// list still has one page, and a page past the last holds nothing.
struct PageSpan {
  std::size_t first = 0;
  std::size_t count = 0;
  int pageall = 1;
};
PageSpan pageSpan(std::size_t total, int page, int size);

// The catalogue of one kind in the content's order, which the app's shop pictures follow.
std::vector<const Tool*> catalogueOf(const Content& content, ToolKind kind);

// The tools of one kind the player holds, in catalogue order; tools the content no longer
// names are left out.
std::vector<HeldTool> heldOfKind(const std::vector<HeldTool>& held, const Content& content,
                                 ToolKind kind);

}  // namespace lumora::server
