/*
 * Enters the run screen as a named player, then reads back what its object tree shows. Each lookup
 * goes by id through the view of "playGame". Those that look inside an object first flatten its
 * subtree into a list and then filter that list by type, so the order of the texts and the choice
 * of the first picture both come from the same walk.
 */
#include "mission_fixture.hpp"

namespace lumora::testing {

namespace {

// Parents go in before their children and siblings in list order. The pointers are borrowed, so
// they last only as long as the tree is unchanged.
void allNodes(const engine::Node& node, std::vector<const engine::Node*>& out) {
  out.push_back(&node);
  if (const auto* g = dynamic_cast<const engine::Group*>(&node)) {
    for (const auto& c : g->children())
      allNodes(*c, out);
  }
}

}  // namespace

void MissionFixture::SetUp() {
  RunPanelFixture::SetUp();
  me().fbfullname = "สมชาย ใจดี";
  me().fbfirstname = "สมชาย";
  enter();
}

engine::Node* MissionFixture::node(const std::string& id) {
  return engine().composer().screen("playGame")->view().find(id);
}

bool MissionFixture::visible(const std::string& id) {
  // Reads the object's own flag only; a hidden parent does not make it false.
  const engine::Node* n = node(id);
  return n && n->visible;
}

std::string MissionFixture::text(const std::string& id) {
  // A missing id and an object that is not a text both read as "".
  const auto* t = dynamic_cast<engine::Text*>(node(id));
  return t ? t->text() : "";
}

std::vector<std::string> MissionFixture::texts(const std::string& id) {
  std::vector<const engine::Node*> nodes;
  if (const engine::Node* n = node(id)) allNodes(*n, nodes);
  std::vector<std::string> out;
  for (const auto* n : nodes) {
    if (const auto* t = dynamic_cast<const engine::Text*>(n)) out.push_back(t->text());
  }
  return out;
}

const engine::Image* MissionFixture::picture(const std::string& id) {
  std::vector<const engine::Node*> nodes;
  if (const engine::Node* n = node(id)) allNodes(*n, nodes);
  for (const auto* n : nodes) {
    if (const auto* image = dynamic_cast<const engine::Image*>(n)) return image;
  }
  return nullptr;
}

void MissionFixture::answerPictures(const std::string& urlPart) {
  while (net().respond(urlPart, pngBytes())) {
  }
  step();
}

}  // namespace lumora::testing
