// The shop's and the bag's tool pictures follow the game server's catalogue: the shop names a
// slot's picture by its place in its kind's list, the bag by the tool's id.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "manifest.hpp"
#include "runtime_files.hpp"
#include "tool_catalogue.hpp"

namespace lumora::assetgen {
namespace {

nlohmann::json contentTools() {
  std::ifstream in(LUMORA_CONTENT_FILE);
  return nlohmann::json::parse(in).at("tools");
}

TEST(ToolPictures, TheCatalogueIsTheServersInItsOrder) {
  const auto tools = contentTools();
  const auto catalogue = toolCatalogue();
  ASSERT_EQ(catalogue.size(), tools.size());
  for (std::size_t i = 0; i < tools.size(); ++i) {
    EXPECT_EQ(catalogue[i].id, tools[i].at("id").get<int>()) << i;
    EXPECT_EQ(catalogue[i].kind, tools[i].at("kind").get<int>()) << i;
    EXPECT_EQ(std::string(catalogue[i].name), tools[i].at("name").get<std::string>()) << i;
  }
}

TEST(ToolPictures, ShopPlacesAndBagIdsShowTheirTool) {
  std::map<std::string, int> shows;  // picture -> id of the tool it draws
  for (const auto& e : assetManifest()) {
    if (e.kind == Kind::Tool && !e.label.empty()) shows[e.name] = e.number;
  }
  std::map<int, int> places;
  for (const auto& t : contentTools()) {
    const int id = t.at("id").get<int>();
    const std::string kind = std::to_string(t.at("kind").get<int>());
    const std::string place = std::to_string(++places[t.at("kind").get<int>()]);
    EXPECT_EQ(shows["assets/obj/" + place + "_" + kind + ".png"], id) << "shop place " << place;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", id);
    const std::string bag = id < 16 ? "assets/obj/" + std::to_string(id) + "_" + kind + ".png"
                                    : "assets/obj/" + std::string(digits) + ".png";
    EXPECT_EQ(shows[bag], id) << bag;
  }
  // Running shoes: first among the items in the shop, id 9 in the bag.
  EXPECT_EQ(shows["assets/obj/1_2.png"], 9);
  EXPECT_EQ(shows["assets/obj/9_2.png"], 9);
}

TEST(ToolPictures, EachToolLooksLikeNoOther) {
  std::map<int, std::string> pictureOf;
  for (const auto& e : assetManifest()) {
    if (e.kind == Kind::Tool && !e.label.empty()) pictureOf.emplace(e.number, e.name);
  }
  std::set<std::size_t> seen;
  for (const auto& [id, name] : pictureOf) {
    std::ifstream in(assets_test::runtimePath(name), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(seen.insert(std::hash<std::string>{}(bytes)).second) << name;
  }
  EXPECT_EQ(pictureOf.size(), toolCatalogue().size());
}

}  // namespace
}  // namespace lumora::assetgen
