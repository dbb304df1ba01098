// The sprite-sheet descriptors, read back as the game reads them, against the layouts the
// runner, smoke and road animations need, and against the sheet pictures themselves.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime_files.hpp"

namespace {

using assets_test::alphaAt;
using assets_test::pictureSize;
using assets_test::readJson;
using nlohmann::json;

struct Rect {
  int x, y, w, h;
};

// `at` throws when a key is absent, so an incomplete descriptor fails the test instead of reading
// as zeros.
Rect rectOf(const json& r) {
  return {r.at("x").get<int>(), r.at("y").get<int>(), r.at("width").get<int>(),
          r.at("height").get<int>()};
}

// Strict comparisons: rectangles that merely share an edge do not overlap. One from x 0 to 10 and
// another starting at 10 are apart.
bool overlap(Rect a, Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Moves each side outwards by `by`, so width and height gain twice that.
Rect grown(Rect r, int by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Pads with zeros on the left: 12 in four digits gives "0012". `n` must fit into `digits`, as the
// unsigned subtraction would wrap otherwise.
std::string frameNumber(int n, int digits) {
  std::string s = std::to_string(n);
  return std::string(static_cast<std::size_t>(digits) - s.size(), '0') + s;
}

// Untrimmed frames edge to edge, left to right then top to bottom, frame 1 at the top left.
void expectGrid(const std::string& base, int count, int fw, int fh, int columns, int rows) {
  const json doc = readJson(base + ".json");
  ASSERT_TRUE(doc.is_object()) << base << ".json does not parse";
  const json& frames = doc.at("frames");
  // An ASSERT here leaves this helper alone and not the calling test, which carries on with its
  // next statement.
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(count)) << base;
  for (int i = 0; i < count; ++i) {
    const json& f = frames[static_cast<std::size_t>(i)];
    SCOPED_TRACE(base + " frame " + std::to_string(i + 1));
    EXPECT_EQ(f.at("name"), "mc" + frameNumber(i + 1, 4) + ".png");
    const Rect t = rectOf(f.at("textureRect"));
    // In a grid of 6 columns with frames of 120 x 168, index 7 lies at column 7 % 6 = 1 and row 7
    // / 6 = 1, so at x 120, y 168.
    EXPECT_EQ(t.x, (i % columns) * fw);
    EXPECT_EQ(t.y, (i / columns) * fh);
    EXPECT_EQ(t.w, fw);
    EXPECT_EQ(t.h, fh);
    // The colour rectangle is the part of the source frame that was kept. Starting at 0, 0 with
    // the full size, it agrees with the untrimmed flag below.
    const Rect c = rectOf(f.at("spriteColorRect"));
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.w, fw);
    EXPECT_EQ(c.h, fh);
    EXPECT_EQ(f.at("spriteSourceSize").at("width"), fw);
    EXPECT_EQ(f.at("spriteSourceSize").at("height"), fh);
    EXPECT_EQ(f.at("spriteTrimmed"), false);
    EXPECT_EQ(f.at("textureRotated"), false);
  }
  const auto size = pictureSize(base + ".png");
  ASSERT_TRUE(size) << base << ".png";
  // The sheet must end exactly where the grid does, so a spare margin on the right or at the
  // bottom fails.
  EXPECT_EQ(size->width, columns * fw) << base;
  EXPECT_EQ(size->height, rows * fh) << base;
}

struct Grid {
  int character, fw, fh, columns, rows;
};

// GoogleTest finds this by its name and signature and uses it to show the parameter in messages;
// without it the struct would appear as raw bytes.
void PrintTo(const Grid& g, std::ostream* os) {
  *os << "char" << g.character;
}

std::string sheetOf(int character) {
  return "assets/char/char" + std::to_string(character);
}

class RunnerSheetLayout : public testing::TestWithParam<Grid> {};

TEST_P(RunnerSheetLayout, TwelveFramesFillTheGridFromTheTopLeft) {
  const Grid g = GetParam();
  expectGrid(sheetOf(g.character), 12, g.fw, g.fh, g.columns, g.rows);
}

// Columns times rows is 12 in every entry, as 6 x 2, 3 x 4 or 4 x 3. Characters 5 and 8 are left
// to the test below, which takes their frame size from the sheet. The lambda supplies the test
// names, which must be unique.
INSTANTIATE_TEST_SUITE_P(
    FixedSizes, RunnerSheetLayout,
    testing::Values(Grid{1, 120, 168, 6, 2}, Grid{2, 156, 168, 3, 4}, Grid{3, 156, 176, 4, 3},
                    Grid{4, 132, 168, 4, 3}, Grid{6, 120, 144, 4, 3}, Grid{7, 120, 150, 4, 3},
                    Grid{9, 153, 186, 4, 3}, Grid{10, 120, 168, 4, 3}, Grid{11, 119, 168, 4, 3}),
    [](const auto& info) { return "char" + std::to_string(info.param.character); });

// The first frame's size stands for all twelve. The two size checks come before the divisions,
// which a zero would break. A sheet that is no whole multiple of the frame loses the remainder in
// the division and then fails the size check in `expectGrid`.
TEST(RunnerSheet, CharactersOfFreeSizeKeepTheSameLayout) {
  for (int character : {5, 8}) {
    const json first = readJson(sheetOf(character) + ".json").at("frames").at(0);
    const Rect t = rectOf(first.at("textureRect"));
    const auto size = pictureSize(sheetOf(character) + ".png");
    ASSERT_TRUE(size);
    ASSERT_GT(t.w, 0);
    ASSERT_GT(t.h, 0);
    expectGrid(sheetOf(character), 12, t.w, t.h, size->width / t.w, size->height / t.h);
  }
}

// Counts the visible pixels of one frame of a runner sheet.
int visiblePixels(const std::string& sheet, Rect frame) {
  int n = 0;
  for (int y = frame.y; y < frame.y + frame.h; ++y)
    for (int x = frame.x; x < frame.x + frame.w; ++x)
      n += alphaAt(sheet, x, y) > 0;
  // Each comparison added 0 or 1; a pixel outside the sheet has alpha -1 and so adds nothing.
  return n;
}

TEST(RunnerSheet, EachFrameShowsTheFigureWithItsNeckUpToTheFaceAndItsFeetLow) {
  for (int character = 1; character <= 11; ++character) {
    const std::string png = sheetOf(character) + ".png";
    // Taken by value on purpose: `at` returns a reference into the temporary document, which is
    // gone after this statement.
    const json frames = readJson(sheetOf(character) + ".json").at("frames");
    std::vector<int> shown;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const Rect t = rectOf(frames[i].at("textureRect"));
      SCOPED_TRACE("character " + std::to_string(character) + " frame " + std::to_string(i + 1));
      shown.push_back(visiblePixels(png, t));
      // More than an eighth of the frame must be visible: for 120 x 168 that is over 2520 of 20160
      // pixels.
      EXPECT_GT(shown.back(), t.w * t.h / 8);
      // The face picture sits above the frame's centre top, so the neck runs up to the edge
      // in every frame, whatever the bob of the run, rather than ending below it.
      EXPECT_GT(alphaAt(png, t.x + t.w / 2, t.y), 0) << "the neck stops short of the face";
      // Feet stand in the lower part of the frame, where the road is.
      bool feet = false;
      // Scans one row, four fifths of the way down: row 134 of a frame 168 high. A single visible
      // pixel is enough.
      for (int x = t.x; x < t.x + t.w; ++x)
        feet = feet || alphaAt(png, x, t.y + t.h * 4 / 5) > 0;
      EXPECT_TRUE(feet);
    }
    // A run cycle, not one still picture twelve times.
    int differing = 0;
    // Compares the first frame with the fourth. The loops use the size of `a` for both, which
    // relies on the equal frames that the layout tests check.
    const Rect a = rectOf(frames[0].at("textureRect")), b = rectOf(frames[3].at("textureRect"));
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x)
        differing += (alphaAt(png, a.x + x, a.y + y) > 0) != (alphaAt(png, b.x + x, b.y + y) > 0);
    // Pixels visible in one frame and not in the other must exceed a fiftieth of the area, 403 for
    // a frame of 120 x 168.
    EXPECT_GT(differing, a.w * a.h / 50) << "character " << character;
  }
}

// Seven frames in rows of three leave the last, index 6, alone at column 0 of row 2, so at y 2 *
// 38 = 76. The sheet keeps its full 3 x 3 size, 366 x 114.
TEST(SmokeSheet, SevenFramesInThreeColumnsWithOneInTheLastRow) {
  expectGrid("assets/char/smoke", 7, 122, 38, 3, 3);
  const json frames = readJson("assets/char/smoke.json").at("frames");
  const Rect last = rectOf(frames.at(6).at("textureRect"));
  EXPECT_EQ(last.x, 0);
  EXPECT_EQ(last.y, 76);
}

struct Road {
  std::string sheet;
  std::string prefix;
};

void PrintTo(const Road& r, std::ostream* os) {
  *os << r.sheet;
}

// The sheet's name is the parameter. `frames` parses the descriptor again on each call and returns
// a copy, so the tests share no state.
class RoadSheetLayout : public testing::TestWithParam<Road> {
 protected:
  std::string base() const { return "assets/road/" + GetParam().sheet; }
  json frames() const { return readJson(base() + ".json").at("frames"); }
};

TEST_P(RoadSheetLayout, FramesAreTrimmedAtTheTopOnlyAndStayBottomAligned) {
  const json list = frames();
  ASSERT_EQ(list.size(), 16u);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& f = list[i];
    SCOPED_TRACE(base() + " frame " + std::to_string(i + 1));
    // Road frames are numbered from 0 in five digits, so the first ends in "00000.png", while the
    // runner and smoke frames start at "0001".
    EXPECT_EQ(f.at("name"), GetParam().prefix + frameNumber(static_cast<int>(i), 5) + ".png");
    EXPECT_EQ(f.at("spriteSourceSize").at("width"), 310);
    EXPECT_EQ(f.at("spriteSourceSize").at("height"), 189);
    const Rect t = rectOf(f.at("textureRect"));
    const Rect c = rectOf(f.at("spriteColorRect"));
    EXPECT_EQ(t.w, 310);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.w, 310);
    EXPECT_EQ(c.h, t.h);
    // What was cut lies above the kept part: a frame 171 high starts 18 rows down in the 189 of
    // the source, and its bottom edge stays on the last row.
    EXPECT_EQ(c.y, 189 - t.h);
    EXPECT_GT(t.h, 100);
    // The flag must follow from the height: 171 is trimmed, the full 189 is not.
    EXPECT_EQ(f.at("spriteTrimmed"), t.h < 189);
    EXPECT_EQ(f.at("textureRotated"), false);
  }
}

TEST_P(RoadSheetLayout, FramesLieApartInsideTheSheet) {
  const auto size = pictureSize(base() + ".png");
  ASSERT_TRUE(size);
  const json list = frames();
  std::vector<Rect> rects;
  for (const json& f : list)
    rects.push_back(rectOf(f.at("textureRect")));
  // Every pair is compared once, as `j` starts behind `i`. A frame that ends at x 312 and one that
  // starts at 314 both reach 313 when grown by one, so they touch and pass; a gap of one pixel
  // would fail.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const Rect r = rects[i];
    EXPECT_GE(r.x, 2) << "frame " << i + 1;
    EXPECT_GE(r.y, 2) << "frame " << i + 1;
    EXPECT_LE(r.x + r.w + 2, size->width) << "frame " << i + 1;
    EXPECT_LE(r.y + r.h + 2, size->height) << "frame " << i + 1;
    // At least two units of space between neighbours: grown by one, they may touch only.
    for (std::size_t j = i + 1; j < rects.size(); ++j)
      EXPECT_FALSE(overlap(grown(r, 1), grown(rects[j], 1)))
          << "frames " << i + 1 << " and " << j + 1 << " are too close";
  }
}

// Checks the picture itself, where the tests above go by the descriptor's numbers.
TEST_P(RoadSheetLayout, PixelsMatchTheTrimming) {
  const std::string png = base() + ".png";
  for (const json& f : frames()) {
    const Rect t = rectOf(f.at("textureRect"));
    SCOPED_TRACE(f.at("name").get<std::string>());
    // The kept part begins with a row that shows something and ends with solid ground.
    bool topShows = false;
    for (int x = t.x; x < t.x + t.w; ++x)
      topShows = topShows || alphaAt(png, x, t.y) > 0;
    EXPECT_TRUE(topShows);
    // Samples every seventh pixel of the bottom row, 45 of the 310, and wants each fully opaque; a
    // gap narrower than the step can slip through.
    for (int x = t.x; x < t.x + t.w; x += 7)
      EXPECT_EQ(alphaAt(png, x, t.y + t.h - 1), 255);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, RoadSheetLayout,
                         testing::Values(Road{"city", "3-city-mobile_"},
                                         Road{"country", "1-country-mobile_"},
                                         Road{"sea", "2-sea-mobile_"}),
                         [](const auto& info) { return info.param.sheet; });

// Fixed positions for two frames. The city's first frame is not at the sheet's left edge, so the
// order in the descriptor need not be the order on the sheet.
TEST(RoadSheet, KnownFramesSitWhereTheGameExpectsThem) {
  const json city = readJson("assets/road/city.json").at("frames");
  const Rect cityFirst = rectOf(city.at(0).at("textureRect"));
  EXPECT_EQ(cityFirst.h, 171);
  EXPECT_EQ(cityFirst.x, 314);
  EXPECT_EQ(cityFirst.y, 2);

  const json country = readJson("assets/road/country.json").at("frames");
  const json& third = country.at(2);
  const Rect t = rectOf(third.at("textureRect"));
  EXPECT_EQ(t.x, 3);
  EXPECT_EQ(t.y, 3);
  EXPECT_EQ(t.w, 310);
  EXPECT_EQ(t.h, 189);
  EXPECT_EQ(third.at("spriteTrimmed"), false);
}

TEST(RoadSheet, OnlyCountryFrameThreeIsUntrimmed) {
  std::vector<std::string> untrimmed;
  for (const std::string road : {"city", "country", "sea"}) {
    const json list = readJson("assets/road/" + road + ".json").at("frames");
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!list[i].at("spriteTrimmed").get<bool>())
        untrimmed.push_back(road + " " + std::to_string(i + 1));
  }
  // Compares the whole list, so a further untrimmed frame fails just as a missing one does. Index
  // 2 is reported as frame 3.
  EXPECT_EQ(untrimmed, std::vector<std::string>{"country 3"});
}

}  // namespace
