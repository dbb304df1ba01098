// The run screen's pictures are named ahead: by the title screen before start is pressed, and by
// the run screen itself once the player's run is known. A picture shown without being named is
// decoded late; one named that does not exist is decoded for nothing.
#include <filesystem>
#include <set>

#include "app/loading_overlay.hpp"
#include "fixture.hpp"
#include "screens/run/run_pictures.hpp"

namespace lumora::testing {
namespace {

using nlohmann::json;

// The game's own pictures of every visible object under a node, as the renderer would draw them.
void shownPictures(const engine::Node& node, std::set<std::string>& out) {
  if (!node.visible) return;
  std::string file;
  switch (node.kind()) {
    case engine::NodeKind::Image:
      if (static_cast<const engine::Image&>(node).folder() == engine::Folder::Resource)
        file = static_cast<const engine::Image&>(node).file();
      break;
    case engine::NodeKind::Button:
      file = static_cast<const engine::Button&>(node).picture();
      break;
    case engine::NodeKind::Sprite:
      file = static_cast<const engine::Sprite&>(node).sheet().imageFile();
      break;
    default:
      break;
  }
  if (!file.empty()) out.insert(file);
  if (node.mask) out.insert(node.mask->file);
  if (engine::isContainer(node)) {
    for (const auto& child : static_cast<const engine::Group&>(node).children())
      shownPictures(*child, out);
  }
}

std::set<std::string> named(engine::PicturesAhead& ahead) {
  std::set<std::string> out;
  for (const auto& w : ahead.take())
    out.insert(w.file);
  return out;
}

class RunPicturesTest : public GameFixture {
 protected:
  void SetUp() override {
    boot();
    me().fbid = "100";
  }
};

TEST_F(RunPicturesTest, TitleNamesTheOverlayAndTheRunScreensFrame) {
  go("home");
  std::set<std::string> expected{LoadingOverlay::kPicture};
  for (const std::string& f : run_screen::runPictures())
    expected.insert(f);
  EXPECT_EQ(named(engine().picturesAhead()), expected);
}

TEST_F(RunPicturesTest, WhatTheRunScreenNamesIsWhatItShows) {
  struct Case {
    const char* chaid;
    const char* zoneid;
    const char* provinceid;
    double speed, water;
  };
  for (const Case c : {Case{"3", "1", "7", 10, 50}, Case{"11", "4", "23", 35, 0}}) {
    go("home");
    step();
    named(engine().picturesAhead());
    go("playGame");
    const std::set<std::string> atEntry = named(engine().picturesAhead());
    reply("load-my-data.php", json{{"chaid", c.chaid},
                                   {"zoneid", c.zoneid},
                                   {"provinceid", c.provinceid},
                                   {"speed", c.speed},
                                   {"water", c.water},
                                   {"kilometer", "1"},
                                   {"friendnum", "0"},
                                   {"currentrun", "1"},
                                   {"endrun", "60"},
                                   {"coin", "5"}}
                                  .dump());
    std::set<std::string> wanted = atEntry;
    for (const std::string& f : named(engine().picturesAhead()))
      wanted.insert(f);
    std::set<std::string> shown;
    shownPictures(engine().composer().currentScreen()->view(), shown);
    shown.erase(LoadingOverlay::kPicture);
    for (const std::string& f : shown)
      EXPECT_TRUE(wanted.count(f)) << f << " is shown without being named ahead";
    // Some show only once the background requests or the player's face come back; every one
    // named is a picture of the game.
    for (const std::string& f : wanted) {
      EXPECT_TRUE(
          std::filesystem::is_regular_file(engine().paths().file(engine::Folder::Resource, f)))
          << f << " is named but no such picture exists";
    }
  }
}

}  // namespace
}  // namespace lumora::testing
