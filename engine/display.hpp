#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/button.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"
#include "engine/paths.hpp"
#include "engine/picture_info.hpp"
#include "engine/rectangle.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "engine/text.hpp"
#include "engine/text_field.hpp"
#include "engine/text_layout.hpp"
#include "engine/toggle.hpp"

namespace engine {

// Makes display objects inside a parent, with the sizes of their pictures and texts filled in.
// Every maker returns a reference to the new object, which its parent owns.
class Display {
 public:
  Display(const Paths& paths, const TextLayout& layout) : paths_(paths), layout_(layout) {}

  Group& group(Group& parent) { return parent.add<Group>(); }
  // A picture at one content unit per pixel of its file.
  Image& image(Group& parent, const std::string& file, Folder folder = Folder::Resource);
  // A picture stretched to a given size.
  Image& imageRect(Group& parent, const std::string& file, float w, float h,
                   Folder folder = Folder::Resource);
  Rectangle& rect(Group& parent, float w, float h, Color fill = {255, 255, 255, 255});
  Text& text(Group& parent, std::string text, Text::Style style);
  // A button the size of its normal picture.
  Button& button(Group& parent, std::string id, Button::Pictures pictures);
  Toggle& checkBox(Group& parent, std::string id, Toggle::Pictures pictures, Size size = {});
  Toggle& radio(Group& parent, std::string id, Toggle::Pictures pictures, Size size = {});
  TextField& field(Group& parent, std::string id, float w, float h);
  ScrollView& scroll(Group& parent, float w, float h, ScrollDirection direction);
  Sprite& sprite(Group& parent, std::shared_ptr<const SpriteSheet> sheet,
                 std::vector<SpriteSequence> sequences);

  // A sheet from its descriptor file; each pair is read once. Null when it cannot be read.
  std::shared_ptr<const SpriteSheet> sheet(const std::string& descriptorFile,
                                           const std::string& imageFile);
  // The pixel size of a picture; 0 x 0 when it is missing or unreadable.
  Size pictureSize(const std::string& file, Folder folder = Folder::Resource);

  const Paths& paths() const { return paths_; }
  const TextLayout& layout() const { return layout_; }

 private:
  Toggle& toggle(Group& parent, NodeKind kind, std::string id, Toggle::Pictures pictures,
                 Size size);

  const Paths& paths_;
  const TextLayout& layout_;
  PictureSizes sizes_;
  std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets_;
};

}  // namespace engine
