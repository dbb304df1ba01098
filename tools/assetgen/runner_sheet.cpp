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

void paintRunnerFrame(Canvas& frame, int i, int character, FontBook* fonts) {
  const double w = frame.width(), h = frame.height();
  const double scale =
      std::min((h - 2) / (kFigureBottom - kFigureTop), (w / 2 - 2) / kFigureHalfWidth);
  // Feet on the frame's bottom edge, the neck reaching up to its top for the face picture.
  const Transform place{scale, w / 2, h - 1 - kFigureBottom * scale};
  drawRunner(frame, *fonts, characterLook(character), character,
             static_cast<double>(i) / kRunnerFrames, place);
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
