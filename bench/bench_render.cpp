// CPU time to draw one frame of a busy screen offscreen at 640 x 1140 pixels with the software
// renderer: a full-screen background, 40 pictures (the argument is their opacity in percent),
// 20 texts (one of them a counter that changes every frame) and 3 running sprites.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/engine.hpp"
#include "engine/sdl/offscreen_canvas.hpp"
#include "engine/sdl/picture_files.hpp"
#include "engine/sdl/ttf_text_metrics.hpp"

namespace {

using namespace engine;

// Writes a PNG whose colours follow from position and seed, creating its directory first. A border
// two pixels wide is fully transparent and the rest opaque, so one picture holds both kinds of
// pixel.
void writePicture(const std::filesystem::path& file, int w, int h, int seed) {
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The mask wraps the gradient at 256: x = 90, y = 0, seed = 1 gives 310, kept as 54.
      const auto v = static_cast<std::uint8_t>((x * 3 + y * 2 + seed * 40) & 0xFF);
      const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      pixels.push_back({v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(seed * 30),
                        static_cast<std::uint8_t>(edge ? 0 : 255)});
    }
  }
  std::string error;
  std::filesystem::create_directories(file.parent_path());
  sdl::writePng(file, w, h, pixels, error);
}

// A runner sheet of 12 frames of 120 x 168 in 6 columns, as the game's sheets are laid out.
std::shared_ptr<const SpriteSheet> runnerSheet() {
  std::vector<SpriteFrame> frames;
  for (int i = 0; i < 12; ++i) {
    // The remainder picks the column and the quotient the row: i = 7 starts at (120, 168). The
    // last frame ends at 720 x 336, the size BusyScreen gives sheet.png.
    const Rect r{static_cast<float>(i % 6 * 120), static_cast<float>(i / 6 * 168), 120, 168};
    frames.push_back({"mc" + std::to_string(i + 1), r, {0, 0, 120, 168}, {120, 168}, false, false});
  }
  return std::make_shared<const SpriteSheet>("assets/sheet.png", frames);
}

// Owns what one benchmark run needs: a temporary directory of pictures, an engine with its scene,
// and a canvas that draws that engine. The constructor sets them up in that order, and frame()
// then advances and draws the scene once per call.
class BusyScreen {
 public:
  explicit BusyScreen(float pictureAlpha) {
    std::random_device rd;
    // The random suffix keeps runs at the same time from sharing a directory, which the first to
    // finish would delete.
    dir_ = std::filesystem::temp_directory_path() / ("lumora-bench-" + std::to_string(rd()));
    const auto res = dir_ / "res";
    writePicture(res / "assets" / "bg.png", 360, 570, 1);
    writePicture(res / "assets" / "bg@2x.png", 720, 1140, 1);
    for (int i = 0; i < 8; ++i)
      writePicture(res / "assets" / ("icon" + std::to_string(i) + ".png"), 96, 96, i);
    writePicture(res / "assets" / "sheet.png", 720, 336, 3);

    DeviceInfo device;
    device.screenWidth = 640;
    device.screenHeight = 1140;
    Platform platform;
    // The text metrics take their scale from the same device that is handed to the engine below,
    // so the two must change together.
    platform.metrics =
        std::make_unique<sdl::TtfTextMetrics>(ContentArea::forDevice(device).pixelsPerUnit);
    engine_ =
        std::make_unique<Engine>(EngineConfig{device, res, dir_ / "data"}, std::move(platform));
    build(pictureAlpha);
    canvas_ = std::make_unique<sdl::OffscreenCanvas>(*engine_);
  }
  ~BusyScreen() {
    // The canvas was built on the engine, so it goes first, and the files go once neither exists.
    // The error_code form of remove_all reports a failed delete through ec instead of throwing out
    // of the destructor.
    canvas_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void frame() {
    // The count rises with each call, so this text differs every frame while the other 19 stay the
    // same.
    counter_->setText("ระยะทาง " + std::to_string(++frames_) + " กม.");
    // The step is a fixed sixtieth of a second, about 16.67 ms, whatever time really passed, so
    // each run animates through the same steps.
    engine_->frame(1000.0 / 60.0);
    canvas_->draw();
  }
  bool ok() const { return canvas_->ok(); }

 private:
  void build(float pictureAlpha) {
    Display& d = engine_->display();
    Group& scene = engine_->stage().scene();
    d.imageRect(scene, "assets/bg.png", 360, 570).setPosition(160, 285);
    for (int i = 0; i < 40; ++i) {
      // Eight files serve the 40 pictures, so each file is shown five times.
      Image& icon = d.imageRect(scene, "assets/icon" + std::to_string(i % 8) + ".png", 48, 48);
      // Six pictures to a row: i = 39 lands in column 3 of row 6, at (186, 460).
      icon.setPosition(static_cast<float>(30 + i % 6 * 52), static_cast<float>(40 + i / 6 * 70));
      icon.alpha = pictureAlpha;
    }
    for (int i = 0; i < 19; ++i) {
      // Odd rows are Thai and even ones Latin, so both scripts are drawn.
      Text& t = d.text(scene, i % 2 ? "ขอแสดงความยินดี ที่นี่" : "Energy 80 Speed 30",
                       {{"PTF55SF", 14}, {20, 20, 20, 255}});
      t.setPosition(160, static_cast<float>(20 + i * 28));
    }
    counter_ = &d.text(scene, "", {{"PTF55SF", 16}, {200, 0, 0, 255}});
    counter_->setPosition(160, 550);
    // One sheet is shared by the three sprites.
    const auto sheet = runnerSheet();
    for (int i = 0; i < 3; ++i) {
      Sprite& s = d.sprite(scene, sheet, {{"30", 1, 12, 400, 0}});
      s.setScale(0.8f);
      s.setPosition(static_cast<float>(70 + i * 90), 450);
      s.play();
    }
  }

  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
  Text* counter_ = nullptr;
  int frames_ = 0;
};

void BM_DrawBusyFrame(benchmark::State& state) {
  // The benchmark argument is a percentage: 80 becomes an opacity of 0.8.
  BusyScreen screen(static_cast<float>(state.range(0)) / 100);
  // Without a working renderer the loop would time frames that draw nothing, so the run is
  // reported as an error instead.
  if (!screen.ok()) {
    state.SkipWithError("the software renderer did not start");
    return;
  }
  screen.frame();  // pictures and fonts load on the first frame
  for (auto _ : state)
    screen.frame();
}
// Faded pictures take SDL's generic blitter, opaque ones its fast one.
BENCHMARK(BM_DrawBusyFrame)->Arg(100)->Arg(80)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
