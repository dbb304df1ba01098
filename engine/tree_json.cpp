/*
 * Turns a node tree into nested JSON, and that JSON into a flat list. describeTree writes the
 * common fields of a node, adds those of its kind and recurses into containers under "children".
 * flattenTree follows the same key and works on the JSON alone, so it needs no live nodes.
 */
#include "engine/tree_json.hpp"

#include "engine/button.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/sprite.hpp"
#include "engine/text.hpp"
#include "engine/text_field.hpp"
#include "engine/toggle.hpp"

namespace engine {

nlohmann::json describeTree(const Node& node) {
  using nlohmann::json;
  json out;
  out["type"] = kindName(node.kind());
  // The key is present even for a node without an id, with null as its value.
  out["id"] = node.id.empty() ? json(nullptr) : json(node.id);
  out["visible"] = node.visible;
  out["shown"] = node.shown();
  const Rect b = node.worldBounds();
  out["x"] = b.x;
  out["y"] = b.y;
  out["width"] = b.width;
  out["height"] = b.height;
  // The casts below are unchecked: a node's kind must match its class, and both CheckBox and Radio
  // must be Toggle objects.
  switch (node.kind()) {
    case NodeKind::Image:
      out["image"] = static_cast<const Image&>(node).file();
      break;
    case NodeKind::Text:
      out["text"] = static_cast<const Text&>(node).text();
      break;
    case NodeKind::Button: {
      const auto& btn = static_cast<const Button&>(node);
      out["image"] = btn.pictures().normal;
      // A button without a label has no "text" key, while a text field reports even an empty text.
      if (!btn.label.empty()) out["text"] = btn.label;
      out["enabled"] = btn.enabled();
      break;
    }
    case NodeKind::Sprite: {
      const auto& s = static_cast<const Sprite&>(node);
      out["image"] = s.sheet().imageFile();
      out["sequence"] = s.sequence();
      out["frameMs"] = s.frameMs();
      break;
    }
    case NodeKind::Field: {
      const auto& f = static_cast<const TextField&>(node);
      out["text"] = f.text();
      out["enabled"] = f.enabled();
      break;
    }
    case NodeKind::CheckBox:
    case NodeKind::Radio: {
      const auto& t = static_cast<const Toggle&>(node);
      out["enabled"] = t.enabled();
      out["checked"] = t.checked();
      // This is the unchecked picture even while the toggle is checked; "checked" carries the
      // state.
      if (!t.pictures().off.empty()) out["image"] = t.pictures().off;
      break;
    }
    case NodeKind::Group:
    case NodeKind::Scroll:
    case NodeKind::Rect:
      break;
  }
  if (isContainer(node)) {
    json kids = json::array();
    for (const auto& c : static_cast<const Group&>(node).children())
      kids.push_back(describeTree(*c));
    out["children"] = std::move(kids);
  }
  return out;
}

namespace {

void collect(const nlohmann::json& node, std::vector<nlohmann::json>& out) {
  // Each entry is a full copy that still holds its own "children", so a root, its child and a
  // grandchild give three entries, with the grandchild also nested in the first two.
  out.push_back(node);
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (const auto& child : *children)
    collect(child, out);
}

}  // namespace

std::vector<nlohmann::json> flattenTree(const nlohmann::json& tree) {
  std::vector<nlohmann::json> out;
  // Anything but an object, such as null, gives an empty list.
  if (tree.is_object()) collect(tree, out);
  return out;
}

}  // namespace engine
