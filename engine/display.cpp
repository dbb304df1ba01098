/*
 * Builds the nodes of the display tree. The makers pass their arguments to Group::add(), which
 * creates the node inside the parent; those for pictures look up the picture's size first, so the
 * node starts out measured. Ids are set after construction. Sizes of shipped pictures and parsed
 * sprite sheets are kept in the Display, so repeated requests share them.
 */
#include "engine/display.hpp"

#include <fstream>
#include <sstream>

namespace engine {

Size Display::pictureSize(const std::string& file, Folder folder) {
  const auto path = paths_.file(folder, file);
  // Downloaded files can be replaced under the same name, so only our own are cached.
  if (folder != Folder::Resource) return readPictureSize(path).value_or(Size{});
  return sizes_.of(path);
}

Image& Display::image(Group& parent, const std::string& file, Folder folder) {
  return parent.add<Image>(file, folder, pictureSize(file, folder));
}

Image& Display::imageRect(Group& parent, const std::string& file, float w, float h, Folder folder) {
  // The node keeps its file's pixel size; only size() changes to w by h.
  Image& img = image(parent, file, folder);
  img.setSize(w, h);
  return img;
}

Rectangle& Display::rect(Group& parent, float w, float h, Color fill) {
  return parent.add<Rectangle>(w, h, fill);
}

Text& Display::text(Group& parent, std::string text, Text::Style style) {
  return parent.add<Text>(layout_, std::move(text), std::move(style));
}

Button& Display::button(Group& parent, std::string id, Button::Pictures pictures) {
  // Measured before the pictures are moved into the button, after which pictures.normal can no
  // longer be relied on.
  const Size s = pictureSize(pictures.normal);
  Button& b = parent.add<Button>(std::move(pictures), s);
  b.id = std::move(id);
  return b;
}

Toggle& Display::toggle(Group& parent, NodeKind kind, std::string id, Toggle::Pictures pictures,
                        Size size) {
  // The width alone decides whether a size was given. With none, the off picture is measured; a
  // missing one gives 0 x 0, so the next line falls back to 24 x 24.
  if (size.width <= 0 && !pictures.off.empty()) size = pictureSize(pictures.off);
  if (size.width <= 0) size = {24, 24};
  Toggle& t = parent.add<Toggle>(kind, std::move(pictures), size);
  t.id = std::move(id);
  return t;
}

Toggle& Display::checkBox(Group& parent, std::string id, Toggle::Pictures pictures, Size size) {
  return toggle(parent, NodeKind::CheckBox, std::move(id), std::move(pictures), size);
}

Toggle& Display::radio(Group& parent, std::string id, Toggle::Pictures pictures, Size size) {
  return toggle(parent, NodeKind::Radio, std::move(id), std::move(pictures), size);
}

TextField& Display::field(Group& parent, std::string id, float w, float h) {
  TextField& f = parent.add<TextField>(w, h);
  f.id = std::move(id);
  return f;
}

ScrollView& Display::scroll(Group& parent, float w, float h, ScrollDirection direction) {
  return parent.add<ScrollView>(w, h, direction);
}

Sprite& Display::sprite(Group& parent, std::shared_ptr<const SpriteSheet> sheet,
                        std::vector<SpriteSequence> sequences) {
  return parent.add<Sprite>(std::move(sheet), std::move(sequences));
}

std::shared_ptr<const SpriteSheet> Display::sheet(const std::string& descriptorFile,
                                                  const std::string& imageFile) {
  const std::string key = descriptorFile + "|" + imageFile;
  // A failed load is stored as null and found here too, so a bad descriptor is not read again by
  // this Display.
  if (const auto it = sheets_.find(key); it != sheets_.end()) return it->second;
  std::ifstream in(paths_.file(Folder::Resource, descriptorFile));
  std::shared_ptr<const SpriteSheet> out;
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    if (auto parsed = SpriteSheet::fromJson(text.str(), imageFile)) {
      out = std::make_shared<const SpriteSheet>(std::move(*parsed));
    }
  }
  sheets_.emplace(key, out);
  return out;
}

}  // namespace engine
