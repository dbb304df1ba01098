/*
 * Builds one road sprite sheet in two passes: the first draws the frames and measures the clear
 * rows above each, the second copies the kept parts to their packed places and records them for
 * the descriptor. All the lists share the frame number as index, so the packer may place frames in
 * another order while the descriptor keeps theirs.
 */
#include "road_sheet.hpp"

#include <vector>

#include "road_scene.hpp"
#include "sheet_descriptor.hpp"
#include "sheet_packer.hpp"

namespace lumora::assetgen {

void writeRoadSheet(RoadTheme theme, const std::filesystem::path& sheet) {
  const RoadStyle style = roadStyle(theme);
  std::vector<Canvas> frames;
  std::vector<int> tops;
  std::vector<PackSize> sizes;
  for (int i = 0; i < kRoadFrames; ++i) {
    frames.push_back(drawRoadFrame(theme, i));
    // The ground fills every frame's bottom, sides included, so only the top can be trimmed.
    tops.push_back(firstVisibleRow(frames.back()));
    // A frame with 40 clear rows on top is packed as 189 - 40 = 149 rows.
    sizes.push_back({kRoadFrameWidth, kRoadFrameHeight - tops.back()});
  }
  const auto places =
      packInRows(sizes, kRoadSheetWidth, kRoadSheetHeight, style.border, style.spacing);
  Canvas out(kRoadSheetWidth, kRoadSheetHeight);
  std::vector<SheetFrame> described;
  for (int i = 0; i < kRoadFrames; ++i) {
    const int h = sizes[i].height;
    out.copy(frames[i], {0, tops[i], kRoadFrameWidth, h}, places[i].x, places[i].y);
    described.push_back({frameName(style.framePrefix, i, 5),
                         {places[i].x, places[i].y, kRoadFrameWidth, h},
                         {0, tops[i], kRoadFrameWidth, h},
                         kRoadFrameWidth,
                         kRoadFrameHeight,
                         tops[i] > 0});
  }
  out.save(sheet);
  writeDescriptor(std::filesystem::path(sheet).replace_extension(".json"), described, out.width(),
                  out.height());
}

}  // namespace lumora::assetgen
