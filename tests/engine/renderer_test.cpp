// The SDL backend's drawing, checked pixel by pixel on frames drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "engine/engine.hpp"
#include "engine/sdl/offscreen_canvas.hpp"
#include "engine/sdl/picture_files.hpp"
#include "engine/sdl/ttf_text_metrics.hpp"
#include "support/scratch_folder.hpp"

namespace engine::testing {
namespace {

// Opaque, and far enough apart that near() cannot take one for another at its usual tolerance.
const Color kRed{255, 0, 0, 255};
const Color kBlue{0, 0, 255, 255};
const Color kGreen{0, 200, 0, 255};
const Color kWhite{255, 255, 255, 255};

// Compares red, green and blue but not alpha. The default leaves room for rounding when colours
// are scaled or blended; a tolerance of 0 asks for equal channels.
bool near(Color a, Color b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// One engine per test on a chosen screen, with real fonts and pictures written for the test.
class RendererTest : public ::testing::Test {
 protected:
  // The folders are made here rather than in boot(), because some tests write their pictures
  // before they boot. Only res and res/assets exist, so a picture's name must not lead into
  // another subfolder.
  RendererTest() { std::filesystem::create_directories(dir_ / "res" / "assets"); }
  ~RendererTest() override {
    // The canvas was built on a reference to the engine, so it is destroyed while that engine
    // still exists.
    canvas_.reset();
    engine_.reset();
  }

  // May be called more than once in a test. A new call replaces the engine and the canvas, so the
  // scene starts empty, the picture counts start anew and references to earlier display objects
  // are dead, while the files in dir_ stay.
  void boot(int width, int height) {
    DeviceInfo device;
    device.screenWidth = width;
    device.screenHeight = height;
    Platform platform;
    // The metrics get the same pixels per unit as the content area of this device, so text is
    // measured at the scale it is drawn at. They have to be ready before the engine, which takes
    // the platform over.
    platform.metrics =
        std::make_unique<sdl::TtfTextMetrics>(ContentArea::forDevice(device).pixelsPerUnit);
    engine_ = std::make_unique<Engine>(EngineConfig{device, dir_ / "res", dir_ / "data"},
                                       std::move(platform));
    canvas_ = std::make_unique<sdl::OffscreenCanvas>(*engine_);
    // ASSERT returns from boot() only: the failure is recorded, but the test body goes on.
    ASSERT_TRUE(canvas_->ok());
  }

  // A picture in the game's folder, coloured pixel by pixel.
  void picture(const std::string& name, int w, int h, std::function<Color(int, int)> colour) {
    std::vector<Color> pixels;
    // Row by row, so pixel (x, y) lands at index y * w + x and writePng gets w * h colours.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        pixels.push_back(colour(x, y));
    }
    std::string error;
    ASSERT_TRUE(sdl::writePng(dir_ / "res" / name, w, h, pixels, error)) << error;
  }
  void plainPicture(const std::string& name, int w, int h, Color c) {
    picture(name, w, h, [c](int, int) { return c; });
  }

  Group& scene() { return engine_->stage().scene(); }
  Display& display() { return engine_->display(); }
  // Draws a new frame on each call, so a change made just before is seen. Coordinates are device
  // pixels, not units, and a test that depends on the number of frames drawn has to count these
  // calls.
  Color at(int x, int y) {
    canvas_->draw();
    return canvas_->pixel(x, y);
  }
  // Pixels of the last frame inside a device rectangle that pass a test.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(Color)>& test) const {
    // Draws nothing itself, so a frame must have been drawn since the last change. The right and
    // bottom edges are left out: count(0, y, w, y + 1, test) looks at one row.
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        n += test(canvas_->pixel(x, y));
    }
    return n;
  }

  // A picture whose neighbouring pixels differ, its first column see-through.
  void noisyPicture(const std::string& name, int w, int h) {
    // The casts wrap at 256, so x = 40 gives 280 - 256 = 24 in red. A picture shifted by one pixel
    // or scaled otherwise therefore shows up in a comparison, and the see-through column brings in
    // blending.
    picture(name, w, h, [](int x, int y) {
      return Color{static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                   static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(x == 0 ? 0 : 255)};
    });
  }
  // Draws frames until every picture named ahead is ready, however loaded the machine is.
  bool drawUntilReady() {
    // The count is looked at after a draw, with a short sleep between tries. The limit, at least
    // ten seconds of sleep, turns a picture that never gets ready into a failed test instead of a
    // hang.
    for (int i = 0; i < 10000; ++i) {
      canvas_->draw();
      if (canvas_->pictureCounts().waitingAhead == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // One draw, read row by row, so two frames of equal size can be compared index by index.
  std::vector<Color> frame() {
    canvas_->draw();
    std::vector<Color> out;
    for (int y = 0; y < canvas_->height(); ++y) {
      for (int x = 0; x < canvas_->width(); ++x)
        out.push_back(canvas_->pixel(x, y));
    }
    return out;
  }

  // Declared before the engine and the canvas, so the folder outlives both.
  lumora::testing::ScratchFolder dir_{"lumora-render"};
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
};

TEST_F(RendererTest, ContentAreaIsScaledAndCentredAndBandsStayDark) {
  boot(480, 800);  // 320 x 512 units at 1.5 pixels each, 16 pixels of band above and below
  Rectangle& corner = display().rect(scene(), 10, 10, kRed);
  corner.setAnchor(0, 0);
  Rectangle& overhang = display().rect(scene(), 10, 20, kBlue);
  overhang.setAnchor(0, 0);
  // 100 units right and 10 up from the area's corner is device pixel (150, 1). The rectangle is 30
  // pixels high and ends at 31, so its upper half lies over the band, which starts the area at 16.
  overhang.setPosition(100, -10);

  EXPECT_TRUE(near(at(1, 17), kRed)) << describe(at(1, 17));
  EXPECT_TRUE(near(at(14, 30), kRed));
  EXPECT_TRUE(near(at(16, 33), kWhite)) << "the rectangle ends at 10 units, 15 pixels";
  EXPECT_TRUE(near(at(155, 17), kBlue)) << "the part inside the area shows";
  // (155, 5) and (155, 15) lie within the blue rectangle but above the area, so they show that
  // drawing is clipped there. (400, 799) is in the lower band, which begins at 16 + 768 = 784.
  for (const auto& [x, y] : {std::pair{1, 5}, {155, 5}, {155, 15}, {400, 799}}) {
    const Color band = at(x, y);
    // Summed over the channels: a single full red or blue already makes 255 and fails.
    EXPECT_LT(band.r + band.g + band.b, 120)
        << "the band at " << x << "," << y << " is dark, not " << describe(band);
  }
}

TEST_F(RendererTest, PictureVariantFollowsPixelsPerUnit) {
  plainPicture("assets/dot.png", 4, 4, kRed);
  plainPicture("assets/dot@2x.png", 8, 8, kBlue);
  plainPicture("assets/plain.png", 4, 4, kGreen);
  struct Case {
    int width, height;
    Color dot;
  };
  // The screens have 1, 2 and 4 pixels per unit. At 4 there is no @4x file, and the plain red
  // picture is shown rather than the blue @2x one.
  for (const Case c : {Case{320, 570, kRed}, Case{640, 1140, kBlue}, Case{1280, 2280, kRed}}) {
    boot(c.width, c.height);
    const float ppu = engine_->contentArea().pixelsPerUnit;
    Image& dot = display().image(scene(), "assets/dot.png");
    dot.setAnchor(0, 0);
    Image& plain = display().image(scene(), "assets/plain.png");
    plain.setAnchor(0, 0);
    plain.setPosition(10, 0);
    // The variant is drawn at the plain picture's size in units.
    const int last = static_cast<int>(4 * ppu) - 1;
    // Four units end at pixel 4 * ppu - 1, which is 7 on the 640 pixel screen. An 8 x 8 variant
    // drawn at its own size in units would reach 15 and fail the white check that follows.
    EXPECT_TRUE(near(at(last, last), c.dot)) << c.width << " px: " << describe(at(last, last));
    EXPECT_TRUE(near(at(static_cast<int>(4 * ppu) + 1, 1), kWhite));
    EXPECT_TRUE(near(at(static_cast<int>(12 * ppu), 1), kGreen)) << "no variant: the plain file";
  }
}

TEST_F(RendererTest, GameFilesAreReadOnceAndDownloadsShowAsTheyLand) {
  boot(320, 570);
  plainPicture("assets/coin.png", 10, 10, kRed);
  Image& coin = display().image(scene(), "assets/coin.png");
  coin.setAnchor(0, 0);
  // A temporary picture is looked for in data/tmp, a folder that does not exist yet when the first
  // frames are drawn.
  Image& face = display().imageRect(scene(), "fb_1.jpg", 10, 10, Folder::Temporary);
  face.setAnchor(0, 0);
  face.setPosition(20, 0);
  EXPECT_TRUE(near(at(5, 5), kRed));
  EXPECT_TRUE(near(at(25, 5), kWhite)) << "not downloaded yet";

  const auto tmp = dir_ / "data" / "tmp";
  std::filesystem::create_directories(tmp);
  std::string error;
  ASSERT_TRUE(sdl::writePng(tmp / "fb_1.jpg", 4, 4, std::vector<Color>(16, kGreen), error));
  // Overwrites a picture that has already been drawn; it must stay red further down, since game
  // files are not read again.
  plainPicture("assets/coin.png", 12, 12, kBlue);
  EXPECT_TRUE(near(at(25, 5), kWhite)) << "a file nobody marked is not looked at";
  // Drawing does not look at the disk for a picture found missing, so whoever writes the file has
  // to mark it afterwards. The same goes for a second download under the same name.
  engine_->pictureChanges().mark(tmp / "fb_1.jpg");
  EXPECT_TRUE(near(at(25, 5), kGreen)) << "the download shows once it lands";
  EXPECT_TRUE(near(at(5, 5), kRed)) << "the game's own picture was read once";
  ASSERT_TRUE(sdl::writePng(tmp / "fb_1.jpg", 5, 5, std::vector<Color>(25, kBlue), error));
  engine_->pictureChanges().mark(tmp / "fb_1.jpg");
  EXPECT_TRUE(near(at(25, 5), kBlue)) << "a new download under the same name replaces it";
}

TEST_F(RendererTest, MaskOnPictureCutsItsShapeAndOnGroupClipsToItsBounds) {
  boot(320, 570);
  plainPicture("face.png", 100, 100, kGreen);
  picture("assets/pic-face-mask.png", 100, 100, [](int x, int y) {
    // 49.5 is the middle of pixels 0 to 99. The outside is black but opaque, so the cut goes by
    // the mask's brightness and not by its alpha.
    const bool inside = std::hypot(x - 49.5, y - 49.5) < 48;
    return inside ? kWhite : Color{0, 0, 0, 255};
  });
  Image& face = display().image(scene(), "face.png");
  face.setPosition(60, 60);
  face.mask = Mask{"assets/pic-face-mask.png"};

  EXPECT_TRUE(near(at(60, 60), kGreen));
  // The face spans 10 to 110, so this is picture pixel (50, 5), about 44.5 from the middle and
  // inside the radius of 48. Pixel (14, 14) is (4, 4) in the picture, about 64 away.
  EXPECT_TRUE(near(at(60, 15), kGreen)) << "inside the circle, near its top";
  EXPECT_TRUE(near(at(14, 14), kWhite)) << "the square's corner is cut away";

  plainPicture("assets/square-mask.png", 20, 20, kWhite);
  Group& clipped = display().group(scene());
  clipped.setPosition(200, 100);
  Rectangle& big = display().rect(clipped, 100, 100, kRed);
  big.setPosition(0, 0);
  // The mask is centred on the group and covers 190 to 210 across, while the rectangle alone would
  // reach from 150 to 250.
  clipped.mask = Mask{"assets/square-mask.png"};
  EXPECT_TRUE(near(at(200, 100), kRed));
  EXPECT_TRUE(near(at(215, 100), kWhite)) << "outside the mask's 20 units";
}

TEST_F(RendererTest, ScrollAreaClipsToItsWindowAndShiftsItsContent) {
  boot(320, 570);
  ScrollView& scroll = display().scroll(scene(), 50, 50, ScrollDirection::Vertical);
  scroll.setAnchor(0, 0);
  scroll.setPosition(100, 100);
  // Reaches from 100 to 160 on the screen, ten past the window's end at 150, so (120, 155) would
  // be red without clipping.
  Rectangle& top = display().rect(scroll, 50, 60, kRed);
  top.setAnchor(0, 0);
  Rectangle& below = display().rect(scroll, 50, 60, kBlue);
  below.setAnchor(0, 0);
  below.setPosition(0, 60);

  EXPECT_TRUE(near(at(120, 120), kRed));
  EXPECT_TRUE(near(at(120, 155), kWhite)) << "content past the window is hidden";
  // Screen row 120 is 20 into the window and now shows content row 85, which belongs to the blue
  // rectangle at 60 to 120.
  scroll.scrollTo(0, 65);
  EXPECT_TRUE(near(at(120, 120), kBlue));
}

TEST_F(RendererTest, AnAlertCardHidesWhatIsBehindIt) {
  boot(320, 570);  // one pixel per unit
  Rectangle& behind = display().rect(scene(), 320, 570, kRed);
  behind.setAnchor(0, 0);
  engine_->alerts().show("Lumora 3", "OK", {"OK"});
  // The card is centred and 270 wide; its left margin holds no text.
  const Color card = at(30, 285);
  // Equal channels mean grey or white. Red shining through would lift the red channel above the
  // other two.
  EXPECT_NEAR(card.r, card.g, 2) << "the red behind shows through " << describe(card);
  EXPECT_NEAR(card.g, card.b, 2) << describe(card);
}

TEST_F(RendererTest, AlphaMultipliesDownTheTree) {
  boot(320, 570);
  Group& half = display().group(scene());
  half.alpha = 0.5f;
  Rectangle& r = display().rect(half, 20, 20, kRed);
  r.setAnchor(0, 0);
  r.alpha = 0.5f;
  // 0.5 * 0.5 leaves a quarter of the red, so green is 255 * 0.75 = 191. The red channel stays
  // 255, as both colours are full there.
  const Color c = at(10, 10);
  EXPECT_EQ(c.r, 255);
  EXPECT_NEAR(c.g, 191, 3) << "a quarter of the red over white";
}

TEST_F(RendererTest, SpriteDrawsTrimmedFrameAtItsPlaceInTheSourceBox) {
  boot(320, 570);
  // Frame 1: the left 10 x 10, red. Frame 2: only its lower half kept, blue, at (10, 0).
  picture("assets/sheet.png", 20, 10, [](int x, int y) {
    if (x < 10) return kRed;
    // In the sheet the blue piece is at the top and the rows under it are empty, so it can appear
    // at the bottom of the box only if its stored place is used.
    return y < 5 ? kBlue : Color{0, 0, 0, 0};
  });
  std::vector<SpriteFrame> frames{
      {"f1", {0, 0, 10, 10}, {0, 0, 10, 10}, {10, 10}, false, false},
      {"f2", {10, 0, 10, 5}, {0, 5, 10, 5}, {10, 10}, true, false},
  };
  auto sheet = std::make_shared<const SpriteSheet>("assets/sheet.png", frames);
  // Sequences count frames from 1, so "two" starts at the second entry of frames. The first
  // sequence shows until another is set.
  Sprite& s = display().sprite(scene(), sheet, {{"one", 1, 1, 100, 0}, {"two", 2, 1, 100, 0}});
  s.setScale(2);
  s.setPosition(50, 50);  // centred: the 20 x 20 box spans 40 to 60

  EXPECT_TRUE(near(at(45, 45), kRed));
  s.setSequence("two");
  // The kept rows sit 5 down in the 10 x 10 box. At scale 2 they cover 50 to 60 on the screen, and
  // 40 to 50 stays empty.
  EXPECT_TRUE(near(at(45, 45), kWhite)) << "the trimmed rows stay empty";
  EXPECT_TRUE(near(at(45, 55), kBlue)) << "the kept rows sit at the bottom of the box";
  EXPECT_TRUE(near(at(62, 55), kWhite));
}

TEST_F(RendererTest, ButtonWithoutPicturesIsItsLabelOnAPlate) {
  boot(320, 570);
  // A black backdrop, so light pixels inside the button can only come from the button itself.
  Rectangle& dark = display().rect(scene(), 320, 570, Color{0, 0, 0, 255});
  dark.setAnchor(0, 0);
  Button& b = scene().add<Button>(Button::Pictures{}, Size{120, 40});
  b.label = "OK";
  b.labelFont = {"", 20};
  b.labelColor = {0, 110, 230, 255};
  b.setPosition(160, 100);
  canvas_->draw();

  // The rectangle lies just inside the button and holds 110 x 36 = 3960 pixels, so 2000 is a
  // little over half of it.
  const int plate = count(105, 82, 215, 118, [](Color c) { return c.r > 200 && c.g > 200; });
  // Looks for blue well above red, which a white or grey plate does not have; the margin of 80
  // still takes in the softened edges of the letters.
  const int label = count(105, 82, 215, 118, [](Color c) { return c.b > c.r + 80; });
  EXPECT_GT(plate, 2000) << "a light plate fills most of the button";
  EXPECT_GT(label, 20) << "the label is drawn in its colour";
  EXPECT_TRUE(near(canvas_->pixel(100, 60), Color{0, 0, 0, 255})) << "nothing outside it";
}

TEST_F(RendererTest, ADisabledButtonIsDrawnDimmedAndLitAgainWhenEnabled) {
  boot(320, 570);
  plainPicture("assets/go.png", 40, 40, kRed);
  Button& b = display().button(scene(), "go", {"assets/go.png", ""});
  b.setPosition(100, 100);
  EXPECT_TRUE(near(at(100, 100), kRed));
  b.setEnabled(false);
  const Color dim = at(100, 100);
  EXPECT_EQ(dim.r, 255);
  // Red over white keeps red at 255 and lifts green as the button fades: above 100 means at most
  // about 61 percent of the red is left.
  EXPECT_GT(dim.g, 100) << "the white behind shows through: " << describe(dim);
  b.setEnabled(true);
  EXPECT_TRUE(near(at(100, 100), kRed));
}

TEST_F(RendererTest, ThaiTextDrawsWithStackedMarksAndWrapsIntoLines) {
  boot(320, 570);
  Text& marks = display().text(scene(), "ที่นี่", {{"PTF55SF", 40}});
  marks.setAnchor(0, 0);
  Text& para = display().text(scene(), "ขอแสดงความยินดีกับนักวิ่งทุกคนที่วิ่งครบระยะทางแล้ว",
                              {{"PTF55SF", 18}, {0, 0, 0, 255}, TextAlign::Left, 150});
  para.setAnchor(0, 0);
  para.setPosition(0, 200);
  ASSERT_GE(para.lines().size(), 2u);
  canvas_->draw();

  // Black ink on white; softened edge pixels count once they are more than half dark.
  const auto dark = [](Color c) { return c.r < 128; };
  const int w = static_cast<int>(marks.width()), h = static_cast<int>(marks.lineHeight());
  // Tone marks stack above the vowels above the consonants: ink reaches well above the
  // consonants' tops, which sit around the middle of the line.
  int top = h;
  // Stops at the first row with ink. If nothing is drawn, top stays at h and the check below
  // fails.
  for (int y = 0; y < h && top == h; ++y) {
    if (count(0, y, w, y + 1, dark) > 0) top = y;
  }
  EXPECT_LT(top, h / 3) << "marks drawn above the letters";
  const int second = 200 + static_cast<int>(para.lineHeight());
  EXPECT_GT(count(0, second, 150, second + static_cast<int>(para.lineHeight()), dark), 30)
      << "the second line is drawn";
  // Starts one pixel beyond the wrap width of 150 and covers the first 60 rows of the paragraph.
  EXPECT_EQ(count(151, 200, 320, 260, dark), 0) << "nothing past the wrap width";
}

TEST_F(RendererTest, EditingFieldShowsItsCaret) {
  boot(320, 570);
  TextField& f = display().field(scene(), "firstname", 200, 30);
  f.font = {"", 16};
  f.setPosition(160, 100);
  // Strong blue with little red matches neither the white of the scene nor black text, so only the
  // caret is counted.
  const auto caret = [](Color c) { return c.b > 180 && c.r < 60; };
  canvas_->draw();
  EXPECT_EQ(count(60, 85, 260, 115, caret), 0);
  engine_->stage().beginEditing(f);
  canvas_->draw();
  EXPECT_GT(count(60, 85, 260, 115, caret), 5);
}

TEST_F(RendererTest, PicturesNamedAheadAreDecodedOnceAndDrawnAsThoseDecodedLate) {
  noisyPicture("assets/back.png", 300, 200);
  noisyPicture("assets/button.png", 60, 40);
  noisyPicture("assets/button@2x.png", 120, 80);
  const auto show = [this] {
    Image& back = display().image(scene(), "assets/back.png");
    back.setAnchor(0, 0);
    Button& button = display().button(scene(), "go", {"assets/button.png", ""});
    button.setPosition(100, 300);
  };
  std::vector<Color> late;
  // The pass without naming ahead goes first, because its frame is what the second pass is
  // compared with.
  for (const bool ahead : {false, true}) {
    boot(640, 1140);
    // Owns the pictures asked for ahead, so it has to live until the frame is drawn; it ends with
    // this pass, before the next boot.
    Lifetime visit;
    if (ahead) {
      engine_->picturesAhead().want({"assets/back.png", "assets/button.png"}, visit.owner());
      ASSERT_TRUE(drawUntilReady());
      const auto counts = canvas_->pictureCounts();
      // One decode for the background, which has no @2x file, and one for the button's @2x file;
      // its plain file is not decoded as well.
      EXPECT_EQ(counts.decodes, 2u);
      // Four bytes a pixel: (60000 + 9600) * 4 = 278400.
      EXPECT_EQ(counts.bytes, (300u * 200 + 120 * 80) * 4) << "the screen's variant, ready to draw";
    }
    show();
    const std::vector<Color> drawn = frame();
    // Still two after drawing: a picture made ready ahead is used as it is and not decoded again.
    EXPECT_EQ(canvas_->pictureCounts().decodes, 2u) << (ahead ? "ahead" : "late");
    if (!ahead) {
      late = drawn;
      continue;
    }
    ASSERT_EQ(drawn.size(), late.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      differ += !near(drawn[i], late[i], 0);
    EXPECT_EQ(differ, 0u) << "pixels drawn otherwise than from a late decode";
  }
}

TEST_F(RendererTest, PicturesNamedAheadGoWithTheirOwnerDecodedOrNot) {
  boot(320, 570);
  std::vector<std::string> files;
  for (int i = 0; i < 12; ++i) {
    files.push_back("assets/big" + std::to_string(i) + ".png");
    plainPicture(files.back(), 600, 600, kBlue);
  }
  // The screen goes at once: some of its pictures are queued, one is being decoded.
  {
    Lifetime visit;
    engine_->picturesAhead().want(files, visit.owner());
  }
  // One draw after the owner has gone must leave nothing queued and nothing held, including the
  // picture that was being decoded.
  canvas_->draw();
  EXPECT_EQ(canvas_->pictureCounts().waitingAhead, 0u);
  EXPECT_EQ(canvas_->pictureCounts().bytes, 0u);

  // Ready and never drawn, they stay while the screen that named them lives, then go but for a
  // few kept for coming back.
  const std::size_t all = files.size() * 600 * 600 * 4;
  // On the heap so that the owner can be ended between two draws, at a point the test chooses.
  auto visit = std::make_unique<Lifetime>();
  engine_->picturesAhead().want(files, visit->owner());
  ASSERT_TRUE(drawUntilReady());
  canvas_->draw();
  EXPECT_EQ(canvas_->pictureCounts().bytes, all);
  visit.reset();
  canvas_->draw();
  EXPECT_GT(canvas_->pictureCounts().bytes, 0u);
  // Each picture is 600 * 600 * 4 = 1440000 bytes, so fewer than six of the twelve may stay.
  EXPECT_LT(canvas_->pictureCounts().bytes, all / 2);
  // Whether this file was among those kept or has to be decoded again, it must still draw.
  Image& shown = display().image(scene(), files[0]);
  shown.setAnchor(0, 0);
  EXPECT_TRUE(near(at(1, 1), kBlue));
}

TEST_F(RendererTest, EachFileIsDecodedOnceDrawnPlainMaskedOrAsAMask) {
  boot(320, 570);
  noisyPicture("face.png", 100, 100);
  picture("assets/pic-face-mask.png", 100, 100, [](int x, int y) {
    return std::hypot(x - 49.5, y - 49.5) < 48 ? kWhite : Color{0, 0, 0, 255};
  });
  Image& plain = display().image(scene(), "face.png");
  plain.setPosition(60, 60);
  // Draws the plain face first, so the masked ones come when the file has already been decoded.
  canvas_->draw();
  for (const float size : {100.0f, 50.0f}) {
    Image& face = display().imageRect(scene(), "face.png", size, size);
    // The large face is centred at (200, 260) and the small one at (200, 160), so they do not
    // overlap and either can be checked by itself.
    face.setPosition(200, 60 + 2 * size);
    face.mask = Mask{"assets/pic-face-mask.png"};
  }
  Image& mask = display().image(scene(), "assets/pic-face-mask.png");
  mask.setPosition(60, 400);
  EXPECT_TRUE(near(at(153, 213), kWhite)) << "the masked face's corner is cut away";
  EXPECT_FALSE(near(at(200, 260), kWhite)) << "its middle shows";
  EXPECT_FALSE(near(at(200, 160), kWhite)) << "and the smaller one's";
  // Two files, two decodes, although the face is drawn plain and masked at two sizes and the mask
  // is also shown as a picture.
  EXPECT_EQ(canvas_->pictureCounts().decodes, 2u);
}

TEST_F(RendererTest, OnlyTheLinesOfATextThatShowAreRendered) {
  boot(320, 570);
  // A field a few hundred kilobytes long, as a broken reply may send: thousands of lines.
  std::string huge;
  for (int i = 0; i < 4000; ++i)
    huge += "line " + std::to_string(i) + "\n";
  Text& text =
      display().text(scene(), huge, {{"PTF55SF", 18}, {0, 0, 0, 255}, TextAlign::Left, 300});
  text.setAnchor(0, 0);
  // The whole text is still split into lines; only the rendering is held to what shows.
  ASSERT_GE(text.lines().size(), 4000u);
  canvas_->draw();
  // The lines the screen holds, a few dozen at this size, and not the thousands below them.
  EXPECT_GT(canvas_->textLines(), 10u);
  EXPECT_LT(canvas_->textLines(), 200u);
  EXPECT_TRUE(near(at(2, 2), kWhite)) << "the frame is drawn";
}

TEST_F(RendererTest, PicturesOfAScreenLeftAreLetGoBeyondAFewMegabytes) {
  boot(320, 570);
  Group& left = display().group(scene());
  for (int i = 0; i < 8; ++i) {
    const std::string file = "assets/page" + std::to_string(i) + ".png";
    plainPicture(file, 640, 480, kRed);
    display().image(left, file);
  }
  // 1228800 bytes a picture, 9830400 for the eight.
  const std::size_t all = 8u * 640 * 480 * 4;
  canvas_->draw();
  EXPECT_EQ(canvas_->pictureCounts().bytes, all);
  // The group is dead once the garbage is collected, so left must not be used below. The pictures
  // are let go in the draw that follows.
  left.removeSelf();
  engine_->stage().collectGarbage();
  canvas_->draw();
  EXPECT_GT(canvas_->pictureCounts().bytes, 0u);
  EXPECT_LT(canvas_->pictureCounts().bytes, all);

  // A picture hidden under a full-screen one is on show all the same and stays.
  plainPicture("assets/under.png", 2000, 2000, kGreen);
  plainPicture("assets/cover.png", 320, 570, kBlue);
  display().image(scene(), "assets/under.png");
  // Gets the large picture decoded and on show before the cover is added.
  canvas_->draw();
  Image& cover = display().image(scene(), "assets/cover.png");
  cover.setAnchor(0, 0);
  // Several frames, so that a picture dropped some frames after being covered would be noticed.
  for (int i = 0; i < 3; ++i)
    canvas_->draw();
  EXPECT_GE(canvas_->pictureCounts().bytes, 2000u * 2000 * 4);
  cover.visible = false;
  EXPECT_TRUE(near(at(5, 5), kGreen));
  // Eight pages, the picture underneath and its cover: uncovering did not decode anything again.
  EXPECT_EQ(canvas_->pictureCounts().decodes, 10u);
}

TEST_F(RendererTest, ARunningSpriteKeepsTheScaledCopiesOfAllItsFrames) {
  boot(320, 570);
  constexpr int kFrames = 8;
  plainPicture("assets/run.png", 100 * kFrames, 100, kRed);
  std::vector<SpriteFrame> frames;
  std::vector<SpriteSequence> sequences;
  for (int i = 0; i < kFrames; ++i) {
    const float x = 100.0f * i;
    frames.push_back({"f" + std::to_string(i), {x, 0, 100, 100}, {0, 0, 100, 100}, {100, 100}});
    // One sequence per frame, so setSequence picks exactly the frame to draw without waiting for
    // time to pass.
    sequences.push_back({"s" + std::to_string(i), i + 1, 1, 100, 0});
  }
  auto sheet = std::make_shared<const SpriteSheet>("assets/run.png", frames);
  Sprite& runner = display().sprite(scene(), sheet, sequences);
  runner.setScale(3);  // each frame's copy is 300 x 300 pixels, 8 of them well past 1 MB
  const std::size_t allCopies = kFrames * 300u * 300 * 4;
  // The second lap comes back to the first frames after the others have been drawn, when a cache
  // too small for the set would have dropped them.
  for (int lap = 0; lap < 2; ++lap) {
    for (int i = 0; i < kFrames; ++i) {
      runner.setSequence("s" + std::to_string(i));
      canvas_->draw();
      // A second draw of the same frame, so a copy is also used again and not only made.
      canvas_->draw();
    }
  }
  EXPECT_EQ(canvas_->pictureCounts().scaledBytes, allCopies) << "every frame's copy stays";
  EXPECT_TRUE(near(at(100, 100), kRed));

  runner.removeSelf();
  engine_->stage().collectGarbage();
  canvas_->draw();
  // A copy takes 360000 bytes, so at most two fit in this 1 MiB limit.
  EXPECT_LE(canvas_->pictureCounts().scaledBytes, 1u << 20) << "gone with the sprite, but a few";
}

}  // namespace
}  // namespace engine::testing
