#pragma once

#include <string>
#include <vector>

#include "run_panel_fixture.hpp"

namespace lumora::testing {

// The run screen entered for the player "100" (สมชาย ใจดี) in province 7, for the missions panel
// and the friend selection panel it opens.
class MissionFixture : public RunPanelFixture {
 protected:
  void SetUp() override;

  // The object with this id in the run screen, shown or not.
  engine::Node* node(const std::string& id);
  bool visible(const std::string& id);
  std::string text(const std::string& id);
  // The texts inside an object, in the order they are drawn.
  std::vector<std::string> texts(const std::string& id);
  // The first picture inside an object.
  const engine::Image* picture(const std::string& id);
  // Answers every download still on its way whose address holds urlPart with a picture.
  void answerPictures(const std::string& urlPart);
};

}  // namespace lumora::testing
