// The sprite-sheet descriptor reader: frames in order with their rectangles, and a descriptor
// of the wrong shape read as far as it goes or refused, never thrown out of.
#include <gtest/gtest.h>

#include "engine/sprite_sheet.hpp"

namespace engine {
namespace {

TEST(SpriteSheetDescriptor, ReadsFramesInOrderAndClampsFrameNumbers) {
  const auto sheet = SpriteSheet::fromJson(
      R"({"frames":[{"name":"a.png","textureRect":{"x":1,"y":2,"width":30,"height":40},
          "spriteColorRect":{"x":3,"y":4,"width":28,"height":36},
          "spriteSourceSize":{"x":0,"y":0,"width":32,"height":44},"spriteTrimmed":true},
          {"name":"b.png","textureRect":{"x":31,"y":2,"width":10,"height":20}}]})",
      "s.png");
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->frameCount(), 2u);
  const SpriteFrame& a = sheet->frame(1);
  EXPECT_EQ(a.name, "a.png");
  EXPECT_EQ(a.texture.x, 1);
  EXPECT_EQ(a.color.width, 28);
  EXPECT_EQ(a.source.height, 44);
  EXPECT_TRUE(a.trimmed);
  // A frame without its untrimmed size takes its texture's.
  EXPECT_EQ(sheet->frame(2).source.width, 10);
  EXPECT_EQ(sheet->frame(0).name, "a.png");
  EXPECT_EQ(sheet->frame(99).name, "b.png");
}

// Values of the wrong type (the first as the fuzzer found it): each once threw out of the reader.
TEST(SpriteSheetDescriptor, ValuesOfTheWrongTypeReadAsMissing) {
  const char* const kOdd[] = {
      R"({"frames":[{"name":{"x":0,"i":0,"width":64,"hprite":64,"heighT":96}}]})",
      R"({"frames":[{"name":"a","spriteTrimmed":"true","textureRotated":1}]})",
  };
  for (const char* descriptor : kOdd) {
    std::optional<SpriteSheet> sheet;
    EXPECT_NO_THROW(sheet = SpriteSheet::fromJson(descriptor, "s.png")) << descriptor;
    ASSERT_TRUE(sheet) << descriptor;
    EXPECT_FALSE(sheet->frame(1).trimmed);
    EXPECT_FALSE(sheet->frame(1).rotated);
  }
}

TEST(SpriteSheetDescriptor, RefusesADescriptorWithoutFrames) {
  for (const char* descriptor :
       {"", "not json", "[]", R"({"frames":{}})", R"({"frames":[]})", R"({"frames":[1]})"})
    EXPECT_FALSE(SpriteSheet::fromJson(descriptor, "s.png")) << descriptor;
}

}  // namespace
}  // namespace engine
