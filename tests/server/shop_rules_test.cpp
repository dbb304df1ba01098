/*
 * Checks the item and tool-list rules by calling them directly, with no server or database.
 * UseItemTest runs a table of cases through useItem and compares the run it leaves behind, while
 * the ToolLists test filters a made-up bag against the real content file.
 */
#include <gtest/gtest.h>

#include "game/items.hpp"
#include "game/tool_lists.hpp"

namespace lumora::server {
namespace {

// The values up to `item` set up the run and what is used on it; those from `use` on are expected
// afterwards. `name` becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct UseCase {
  const char* name;
  double water;
  int boostKmh;
  double boostHours;
  Tool item;
  ItemUse use;
  int speed;          // after
  int boostAfter;     // km/h
  double hoursAfter;  // of boost left
};
// GoogleTest finds this through the type's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const UseCase& c, std::ostream* os) {
  *os << c.name;
}

Tool item(int kmh, double hours) {
  return {.id = 9, .kind = ToolKind::Item, .name = "x", .boostKmh = kmh, .boostHours = hours};
}

class UseItemTest : public ::testing::TestWithParam<UseCase> {};

TEST_P(UseItemTest, TheBoostJoinsTheRun) {
  const UseCase& c = GetParam();
  RunState run;
  run.water = c.water;
  run.boostKmh = c.boostKmh;
  run.boostHours = c.boostHours;
  EXPECT_EQ(useItem(run, c.item), c.use);
  EXPECT_EQ(currentSpeed(run), c.speed);
  EXPECT_EQ(run.boostKmh, c.boostAfter);
  EXPECT_DOUBLE_EQ(run.boostHours, c.hoursAfter);
}

// Boosts add up and keep the longer time: 10 km/h for 3 hours plus 10 for 1 gives 20 for 3. The
// sum stops at 30: 20 plus 20 is held there, which with a pace of 10 makes the top speed of 40. A
// boost with 0 hours left adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Uses, UseItemTest,
    ::testing::Values(UseCase{"AddsToThePace", 60, 0, 0, item(10, 2), ItemUse::Used, 40, 10, 2},
                      UseCase{"NeverAboveForty", 40, 0, 0, item(20, 1), ItemUse::Used, 40, 20, 1},
                      UseCase{"StacksOnARunningBoostForTheLongerTime", 10, 10, 3, item(10, 1),
                              ItemUse::Used, 30, 20, 3},
                      UseCase{"AStoppedBoostDoesNotCount", 10, 20, 0, item(10, 1), ItemUse::Used,
                              20, 10, 1},
                      UseCase{"BoostCannotOutgrowTheSlowestPace", 10, 20, 1, item(20, 2),
                              ItemUse::Used, 40, 30, 2},
                      UseCase{"KeptAtTopSpeed", 90, 0, 0, item(10, 2), ItemUse::TopSpeed, 40, 0, 0},
                      UseCase{"DentalCareIsNotUsed", 10, 0, 0,
                              Tool{.id = 1, .kind = ToolKind::DentalCare, .name = "x"},
                              ItemUse::NotAnItem, 10, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolLists, HeldToolsOfAKindComeInCatalogueOrder) {
  const Content content = Content::load(LUMORA_CONTENT_FILE);
  // Tool 13 comes last among the dental-care tools; 77 is in no catalogue.
  const std::vector<HeldTool> held{{13, 1}, {9, 2}, {1, 0}, {3, 4}, {77, 1}, {16, 1}};
  auto ids = [&](ToolKind kind) {
    std::vector<std::pair<int, std::int64_t>> out;
    for (const HeldTool& h : heldOfKind(held, content, kind))
      out.emplace_back(h.toolid, h.num);
    return out;
  };
  using Ids = std::vector<std::pair<int, std::int64_t>>;
  // Tool 1 drops out because its count is 0 and 77 because the catalogue lacks it; 3 comes before
  // 13 although the bag lists 13 first.
  EXPECT_EQ(ids(ToolKind::DentalCare), (Ids{{3, 4}, {13, 1}}));
  EXPECT_EQ(ids(ToolKind::Item), (Ids{{9, 2}, {16, 1}}));
  // An ASSERT, since the next line reads the fifth entry and must not run on a shorter list.
  ASSERT_EQ(catalogueOf(content, ToolKind::Item).size(), 7u);
  EXPECT_EQ(catalogueOf(content, ToolKind::Item)[4]->id, 16);
}

}  // namespace
}  // namespace lumora::server
