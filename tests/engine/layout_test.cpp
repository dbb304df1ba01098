/*
 * Checks layout and file helpers by their results, without drawing a frame: the content area of a
 * screen, line breaking and cutting of text, picture sizes, and the addresses a browser accepts.
 * The text tests measure with FixedTextMetrics, handed to a TextLayout that a Text in turn uses,
 * so expected widths can be worked out by hand. Picture files are first written to a scratch
 * folder and then read back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/browser.hpp"
#include "engine/content_area.hpp"
#include "engine/picture_info.hpp"
#include "engine/text.hpp"
#include "engine/text_layout.hpp"
#include "engine/utf8.hpp"
#include "support/scratch_folder.hpp"

namespace engine {
namespace {

TEST(ContentArea, DeviceClassDecidesTheArea) {
  struct Case {
    const char* model;
    int w, h;
    float cw, ch;
    // Follows from the pixels per unit: 480 / 320 = 1.5 already takes @2x, 1440 / 320 = 4.5 takes
    // @4x, and one pixel per unit takes no suffix.
    const char* variant;
  } cases[] = {
      {"Nexus", 480, 800, 320, 512, "@2x"},   {"Galaxy", 540, 960, 320, 570, "@2x"},
      {"iPhone", 640, 1136, 320, 568, "@2x"}, {"iPhone", 640, 960, 320, 480, "@2x"},
      {"iPad", 768, 1024, 360, 480, "@2x"},   {"iPad Pro", 2048, 2732, 360, 480, "@4x"},
      {"Small", 320, 570, 320, 570, ""},      {"Pixel XL", 1440, 2560, 320, 570, "@4x"},
  };
  for (const auto& c : cases) {
    const auto a = ContentArea::forDevice({c.model, "Android", c.w, c.h});
    EXPECT_FLOAT_EQ(a.size.width, c.cw) << c.model << " " << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(a.size.height, c.ch) << c.model << " " << c.w << "x" << c.h;
    EXPECT_EQ(a.variantSuffix(), c.variant) << c.model << " " << c.w << "x" << c.h;
  }
}

TEST(ContentArea, LetterboxIsCentredBothWays) {
  // The tighter side sets the scale: 800 / 512 = 1.5625 against 800 / 320 = 2.5. The area is then
  // 500 pixels wide, which leaves 150 on either side, and pixel 400 maps to (400 - 150) / 1.5625 =
  // 160 units.
  const auto wide = ContentArea::forDevice({"Tab", "Android", 800, 800});  // 320 x 512 area
  EXPECT_FLOAT_EQ(wide.pixelsPerUnit, 800.0f / 512);
  EXPECT_FLOAT_EQ(wide.offset.y, 0);
  EXPECT_FLOAT_EQ(wide.offset.x, (800 - 320 * wide.pixelsPerUnit) / 2);
  const Point centre = wide.toContent(400, 400);
  EXPECT_FLOAT_EQ(centre.x, 160);
  EXPECT_FLOAT_EQ(centre.y, 256);
}

TEST(TextLayout, WrapsThaiAtWordBoundaries) {
  FixedTextMetrics metrics;
  TextLayout layout(metrics);
  const Font font{"", 10};  // 5 units a character, marks take none
  const std::string text = "ขอแสดงความยินดีกับคุณ";
  // 40 units hold eight characters of 5 units, marks not counted.
  const auto lines = layout.wrap(font, text, 40);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const auto& l : lines) {
    EXPECT_LE(metrics.width(font, l), 40) << l;
    joined += l;
  }
  // Holds because the text has no spaces or newlines that a break could swallow.
  EXPECT_EQ(joined, text) << "no character lost or doubled";
  // A break never falls between a consonant and its marks.
  for (const auto& l : lines)
    EXPECT_NE(l.rfind("\xE0\xB8\xB5", 0), 0u) << l;
  // A width of 0 turns wrapping off: only the newline breaks, and the space does not.
  EXPECT_EQ(layout.wrap(font, "a b\nc", 0), (std::vector<std::string>{"a b", "c"}));
}

// The dictionary splits royal compounds; words kept whole are never broken inside, wherever
// they stand in a text and however often.
TEST(TextLayout, KeepsChosenWordsWhole) {
  FixedTextMetrics metrics;
  TextLayout layout(metrics);
  layout.keepWhole({"พระราชดำริ", "ทรงพระเจริญ"});
  // Decoded to code points so that break positions and find() count characters, not UTF-8 bytes.
  const std::u32string text = utf8::decode("โครงการตามพระราชดำริเพื่อประชาชน ทรงพระเจริญ ตามพระราชดำริ");
  for (const char* word : {"พระราชดำริ", "ทรงพระเจริญ"}) {
    const std::u32string w = utf8::decode(word);
    // Searching on from at + 1 reaches the later occurrences too; the first word stands in the
    // text twice.
    for (std::size_t at = text.find(w); at != std::u32string::npos; at = text.find(w, at + 1)) {
      // A break at either end of the word is fine, so both bounds are strict.
      for (std::size_t p : layout.breakPoints(text))
        EXPECT_FALSE(p > at && p < at + w.size()) << word << " broken at " << p - at;
    }
  }
  // Without this check a layout that never breaks would pass the loop above.
  EXPECT_FALSE(layout.breakPoints(text).empty()) << "other words still break";
  // A line too narrow for a kept word still takes it whole where it fits.
  const auto lines = layout.wrap({"", 10}, "ขอให้ทรงพระเจริญ", 60);
  // The kept word takes 50 units and the four letters before it 20: together they pass 60, so the
  // word moves whole to a line of its own.
  EXPECT_EQ(lines.back(), "ทรงพระเจริญ");
}

// A one-line text too wide for its room shrinks, then is cut after a whole letter with its
// marks; a reply's text of any length is cut the same way.
TEST(Text, FitWidthCutsAtAWholeLetterAndEndsInAnEllipsis) {
  FixedTextMetrics metrics;
  const TextLayout layout(metrics);
  const std::string ellipsis = "\u2026";
  for (const std::string& name :
       {std::string("กรุงเทพมหานคร"), std::string("สมุทรสงคราม"), std::string(200000, 'x')}) {
    Text text(layout, name, {Font{"", 10}});
    text.fitWidth(31);
    const std::string& shown = text.text();
    // Guards the subtractions below, which are unsigned and would wrap on a shorter text.
    ASSERT_GE(shown.size(), ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
    // Sizes are in bytes here, the ellipsis being several bytes in UTF-8, so kept can be compared
    // with name directly.
    EXPECT_EQ(name.compare(0, kept.size(), kept), 0) << "a start of the name is kept";
    EXPECT_LE(metrics.width(text.style().font, shown) * text.xScale, 31.0f);
    const std::u32string rest = utf8::decode(name.substr(kept.size()));
    ASSERT_FALSE(rest.empty());
    // If the first character left out were a mark, its letter would have been kept without it.
    EXPECT_FALSE(utf8::isCombining(rest.front())) << "a letter keeps its marks: " << shown;
    // Allows one letter of slack: only two more letters must overflow the 31 units.
    EXPECT_GT(metrics.width(text.style().font, kept + "xx" + ellipsis) * text.xScale, 31.0f)
        << "no more is cut than needed: " << shown;
  }
}

// Both files are under thirty bytes, far too few for their pixels, so the sizes must come from the
// header.
TEST(PictureInfo, ReadsSizesByContent) {
  const lumora::testing::ScratchFolder dir("lumora-pictures");
  const unsigned char png[] = {0x89, 'P', 'N', 'G', 13,  10, 26, 10, 0,   0, 0, 13, 'I', 'H', 'D',
                               'R',  0,   0,   2,   208, 0,  0,  4,  116, 8, 6, 0,  0,   0};
  const unsigned char jpg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0,
                               100,  0,    200,  3,    0, 0, 0, 0, 0,    0,    0, 0,  0, 0};
  const auto write = [&](const char* name, const unsigned char* bytes, std::size_t n) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned.
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes), n);
    return dir / name;
  };
  // A PNG under a .jpg name, as downloaded profile pictures may be.
  const auto a = readPictureSize(write("lumora-size.jpg", png, sizeof png));
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->width, 720);
  EXPECT_FLOAT_EQ(a->height, 1140);
  const auto b = readPictureSize(write("lumora-size2.jpg", jpg, sizeof jpg));
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(b->width, 200);
  EXPECT_FLOAT_EQ(b->height, 100);
  EXPECT_FALSE(readPictureSize(dir / "lumora-no-such-file.png"));
}

// The scheme is matched in either case, a line break inside an address refuses it, and opened()
// counts only the two accepted.
TEST(Browser, OpensOnlyWebAddresses) {
  Browser browser;
  EXPECT_TRUE(browser.open("https://m.facebook.com/x"));
  EXPECT_TRUE(browser.open("HTTP://example.org/"));
  EXPECT_FALSE(browser.open("javascript:alert(1)"));
  EXPECT_FALSE(browser.open("file:///etc/passwd"));
  EXPECT_FALSE(browser.open("https://a\n.b"));
  EXPECT_EQ(browser.opened().size(), 2u);
}

}  // namespace
}  // namespace engine
