/*
 * Picks the content's tools of one kind, then walks that list to look up a player's holdings by
 * id, so the result takes the content's order.
 */
#include "game/tool_lists.hpp"

#include <algorithm>

namespace lumora::server {

std::vector<const Tool*> catalogueOf(const Content& content, ToolKind kind) {
  std::vector<const Tool*> out;
  for (const Tool& t : content.tools()) {
    if (t.kind == kind) out.push_back(&t);
  }
  return out;
}

std::vector<HeldTool> heldOfKind(const std::vector<HeldTool>& held, const Content& content,
                                 ToolKind kind) {
  std::vector<HeldTool> out;
  for (const Tool* t : catalogueOf(content, kind)) {
    const auto it = std::find_if(held.begin(), held.end(),
                                 [t](const HeldTool& h) { return h.toolid == t->id; });
    // A holding whose count is zero or below is left out as well.
    if (it != held.end() && it->num > 0) out.push_back(*it);
  }
  return out;
}

}  // namespace lumora::server
