// The province pictures' signs name the provinces as the game server's content does.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "manifest.hpp"
#include "province_names.hpp"

namespace lumora::assetgen {
namespace {

TEST(ProvinceNames, MatchTheServersContentAndLabelTheProvincePictures) {
  std::ifstream in(LUMORA_CONTENT_FILE);
  // Stops before the parse, which would throw on an empty stream and hide that the file is absent.
  ASSERT_TRUE(in) << LUMORA_CONTENT_FILE;
  const auto content = nlohmann::json::parse(in);
  int seen = 0;
  for (const auto& province : content.at("provinces")) {
    const int id = province.at("id").get<int>();
    EXPECT_EQ(provinceName(id), province.at("name").get<std::string>()) << id;
    ++seen;
  }
  // The loop visits just the ids in the content, so this count is what notices a province that the
  // generator has and the server lacks.
  EXPECT_EQ(seen, kProvinceCount);
  // Ids start at 1; the neighbours of the range must give an empty name.
  EXPECT_EQ(provinceName(0), "");
  EXPECT_EQ(provinceName(kProvinceCount + 1), "");

  for (const auto& e : assetManifest()) {
    if (e.kind == Kind::Province) {
      EXPECT_EQ(e.label, provinceName(e.number)) << e.name;
    }
  }
}

}  // namespace
}  // namespace lumora::assetgen
