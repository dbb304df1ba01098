#include "runner_sheet.hpp"

#include <algorithm>
#include <vector>

#include "character_looks.hpp"
#include "runner_figure.hpp"
#include "sheet_descriptor.hpp"
#include "sheet_layouts.hpp"

namespace lumora::assetgen {

namespace {

// Design extent of the figure over its whole cycle: the neck at the top of its bob down to
// the shoe soles.
constexpr double kFigureTop = -8.5;
constexpr double kFigureBottom = 102.5;

using FramePainter = void (*)(Canvas&, int frame, int character, FontBook*);

void writeGridSheet(const GridLayout& grid, const std::filesystem::path& sheet, int character,
                    FontBook* fonts, FramePainter paintFrame) {
  Canvas out(grid.sheetWidth(), grid.sheetHeight());
  std::vector<SheetFrame> frames;
  for (int i = 0; i < grid.frames; ++i) {
    Canvas frame(grid.frameWidth, grid.frameHeight);
    paintFrame(frame, i, character, fonts);
    const int x = (i % grid.columns) * grid.frameWidth;
    const int y = (i / grid.columns) * grid.frameHeight;
    out.copy(frame, {0, 0, grid.frameWidth, grid.frameHeight}, x, y);
    frames.push_back({frameName("mc", i + 1, 4),
                      {x, y, grid.frameWidth, grid.frameHeight},
                      {0, 0, grid.frameWidth, grid.frameHeight},
                      grid.frameWidth,
                      grid.frameHeight,
                      false});
  }
  out.save(sheet);
  writeDescriptor(std::filesystem::path(sheet).replace_extension(".json"), frames, out.width(),
                  out.height());
}

// The game draws a runner at 0.8 centred on its group, moves it down by its character's
// offset and bobs the face picture, 60 units round, between 105 and 95 units above the centre.
// The figure is fitted so its feet land where character 4's do, 67 units below the centre, and
// its neck runs up to the face's lower edge or, where the frame ends below that, to the frame's
// top edge, so that the face sits on it as the runner's head.
constexpr double kDrawScale = 0.8;
constexpr double kFeetLine = 67;
constexpr double kNeckLine = -67;
constexpr double kFaceLowerEdge = -105 + 30;
constexpr int kCharacterOffset[kCharacterCount] = {5, 3, -2, 0, 3, 2, 3, 0, 15, 5, 15};

double frameRowOf(double unitsFromCentre, int character, double frameHeight) {
  return (unitsFromCentre - kCharacterOffset[character - 1]) / kDrawScale + frameHeight / 2;
}

void paintRunnerFrame(Canvas& frame, int i, int character, FontBook* fonts) {
  const double w = frame.width(), h = frame.height();
  const double top = std::max(1.0, frameRowOf(kNeckLine, character, h));
  const double bottom = std::min(h - 1, frameRowOf(kFeetLine, character, h));
  const double scale =
      std::min((bottom - top) / (kFigureBottom - kFigureTop), (w / 2 - 2) / kFigureHalfWidth);
  const Transform place{scale, w / 2, bottom - kFigureBottom * scale};
  const double neckRow = std::max(0.0, frameRowOf(kFaceLowerEdge, character, h));
  drawRunner(frame, *fonts, characterLook(character), character,
             static_cast<double>(i) / kRunnerFrames, place, (neckRow - place.dy) / place.scale);
}

void paintSmokeFrame(Canvas& frame, int i, int, FontBook*) {
  const double w = frame.width(), h = frame.height();
  const double t = static_cast<double>(i) / (kSmokeLayout.frames - 1);
  const std::uint8_t alpha = static_cast<std::uint8_t>(210 * (1 - t * 0.85));
  for (int k = 0; k < 5; ++k) {
    const double side = k - 2;
    const double x = w / 2 + side * (10 + 16 * t) + (k % 2 ? 3 : -3);
    const double r = 6 + 7 * t + (k % 2) * 2.5;
    const double y = h - r - 1 - 6 * t * (k == 2 ? 1.4 : 1.0);
    frame.fill(circlePath(x, y, r), hex(0xE6DED2, alpha));
    frame.fill(circlePath(x - r * 0.3, y - r * 0.3, r * 0.55), hex(0xFFFFFF, alpha / 2));
  }
}

}  // namespace

void writeRunnerSheet(int character, const std::filesystem::path& sheet, FontBook& fonts) {
  writeGridSheet(runnerLayout(character), sheet, character, &fonts, paintRunnerFrame);
}

void writeSmokeSheet(const std::filesystem::path& sheet) {
  writeGridSheet(kSmokeLayout, sheet, 0, nullptr, paintSmokeFrame);
}

}  // namespace lumora::assetgen
