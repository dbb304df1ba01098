#pragma once

#include <string>

#include "app/game.hpp"
#include "engine/group.hpp"
#include "engine/image.hpp"

namespace lumora::run_layout {

// Where the run screen stands its layers; a friend's run stands its own in the same places.
inline constexpr float kHeaderBelowTop = 20;
inline constexpr float kMenuAboveBottom = 20;
inline constexpr float kStripAboveBottom = 48;
inline constexpr float kRoadBelowMiddle = 38;
inline constexpr float kRoadScale = 1.2f;
inline constexpr float kRightMargin = 0.01f;  // shares of the content width
inline constexpr float kLeftMargin = 0.02f;
// The header reaches 70 units below its centre; what sits under it starts a little lower.
inline constexpr float kBelowHeader = 92;
inline constexpr float kGap = 4;

// "assets/bg/" + the province id in two digits + ".png".
std::string provincePicture(int provinceid);
// The sky and the province's picture, their bottom edges centred on the middle of the screen.
void addScenery(Game& game, engine::Group& parent, int provinceid);
// The small logo at the upper left, under the header.
engine::Image& addLogo(Game& game, engine::Group& parent);

}  // namespace lumora::run_layout
