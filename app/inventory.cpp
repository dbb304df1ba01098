/*
 * Edits a plain list of held tools, where an id is found by linear search and the first match
 * counts. addTool and takeTool change the list in place, heldCount reads it, and toolsFromReply
 * builds a fresh one from JSON.
 */
#include "app/inventory.hpp"

#include <algorithm>

#include "app/json_value.hpp"

namespace lumora {

void addTool(std::vector<ToolEntry>& tools, const std::string& toolid, long count,
             const std::string& pic) {
  for (auto& t : tools) {
    if (t.toolid == toolid) {
      t.num += count;
      return;
    }
  }
  // A new id starts with no extra fields. For an id already held, the given pic is ignored and the
  // stored one stays.
  tools.push_back({toolid, count, pic, nlohmann::json::object()});
}

void takeTool(std::vector<ToolEntry>& tools, const std::string& toolid, long count) {
  const auto it = std::find_if(tools.begin(), tools.end(),
                               [&](const ToolEntry& t) { return t.toolid == toolid; });
  if (it == tools.end()) return;
  it->num -= count;
  // Taking 3 from a count of 2 gives -1, so the entry is removed just as at zero.
  if (it->num <= 0) tools.erase(it);
}

std::optional<long> heldCount(const std::vector<ToolEntry>& tools, const std::string& toolid) {
  for (const auto& t : tools) {
    if (t.toolid == toolid) return t.num;
  }
  return std::nullopt;
}

std::vector<ToolEntry> toolsFromReply(const nlohmann::json& tool) {
  std::vector<ToolEntry> out;
  if (!tool.is_array()) return out;
  for (const auto& e : tool) {
    if (!e.is_object()) continue;
    ToolEntry entry;
    entry.toolid = textAt(e, "toolid").value_or("");
    // A count that is not a number, or too large to be one, counts as none held.
    entry.num = wholeAt(e, "num").value_or(0);
    entry.pic = textAt(e, "pic").value_or("");
    entry.extra = e;
    entry.extra.erase("toolid");
    entry.extra.erase("num");
    entry.extra.erase("pic");
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace lumora
