// Text measured with the real Thai fonts, as the SDL backend lays texts out.
#include <gtest/gtest.h>

#include "engine/sdl/ttf_text_metrics.hpp"

namespace engine::testing {
namespace {

using sdl::TtfTextMetrics;

TEST(TtfTextMetricsTest, GameFontNamesCarryThaiLatinAndPositionedMarks) {
  const TtfTextMetrics metrics;
  // The empty name must resolve to a font as well, and that font has to carry the same five
  // glyphs, including U+F700 and U+F70A, private-use codes that stand for Thai marks already
  // shifted into position.
  for (const char* name :
       {"PTF55SF", "DB HelvethaicaMon X 65 Med", "DBHelvethaicaMonX-65Med", ""}) {
    const Font font{name, 16};
    for (const char32_t c : {U'ก', U'L', U'S', char32_t{0xF70A}, char32_t{0xF700}}) {
      EXPECT_TRUE(metrics.hasGlyph(font, c))
          << "font \"" << name << "\" lacks U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

TEST(TtfTextMetricsTest, MeasuresInContentUnitsWithMarksTakingNoWidth) {
  const TtfTextMetrics sharp(2), plain(1);
  const Font font{"PTF55SF", 20};
  const float w = plain.width(font, "Like Energy Speed");
  EXPECT_GT(w, 60);
  // A width left in pixels would come out near twice w at scale 2; the 5% leaves room for small
  // differences between the two sizes.
  EXPECT_NEAR(sharp.width(font, "Like Energy Speed"), w, w * 0.05f) << "units, not pixels";
  EXPECT_NEAR(plain.lineHeight(font), sharp.lineHeight(font), 1.0f);
  // Vowels and tone marks above a consonant are shaped onto it.
  EXPECT_NEAR(plain.width(font, "ที่นี่"), plain.width(font, "ทน"), 1.0f);
  EXPECT_EQ(plain.width(font, ""), 0);
}

TEST(TtfTextMetricsTest, MissingFontFileFallsBackToFixedMetrics) {
  sdl::FontChoices none;
  none.fallback = "/nonexistent/font.ttf";
  const TtfTextMetrics metrics(1, none);
  const FixedTextMetrics fixed;
  const Font font{"PTF55SF", 16};
  // Exact equality holds only if nothing of a real font enters the result once the file cannot be
  // opened.
  EXPECT_EQ(metrics.width(font, "Like"), fixed.width(font, "Like"));
  EXPECT_EQ(metrics.lineHeight(font), fixed.lineHeight(font));
}

}  // namespace
}  // namespace engine::testing
