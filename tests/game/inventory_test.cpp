// The player's copy of the inventory: filled from a member check, then kept in step by the panels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/inventory.hpp"

namespace lumora {
namespace {

using nlohmann::json;

// One change made to the list. The picture is used only when adding; a take needs just the id and
// the count.
struct Step {
  enum Kind { Add, Take } kind;
  const char* toolid;
  long count;
  const char* pic = "";
};

// An empty count expects that the tool is not held at all.
struct Held {
  const char* toolid;
  std::optional<long> count;
};

struct Case {
  const char* name;
  const char* memberCheck;  // the "tool" array as the server sent it
  std::vector<Step> steps;
  const char* expected;  // [toolid, num, pic] of each entry, in order
  std::vector<Held> held;
};

// Three values in braces become a JSON array, so each tool can be compared with a row such as
// ["7", 2, "a"]. The outer array keeps the list's order, so a tool in the wrong place fails the
// case as well.
json entries(const std::vector<ToolEntry>& tools) {
  json out = json::array();
  for (const auto& t : tools)
    out.push_back({t.toolid, t.num, t.pic});
  return out;
}

class InventoryCase : public ::testing::TestWithParam<Case> {};

TEST_P(InventoryCase, EndsAsExpected) {
  const Case& c = GetParam();
  std::vector<ToolEntry> tools = toolsFromReply(json::parse(c.memberCheck));
  // The steps run in order on the same list, so a later one sees what the earlier ones left.
  for (const Step& s : c.steps) {
    if (s.kind == Step::Add) {
      addTool(tools, s.toolid, s.count, s.pic);
    } else {
      takeTool(tools, s.toolid, s.count);
    }
  }
  EXPECT_EQ(entries(tools), json::parse(c.expected));
  for (const Held& h : c.held)
    EXPECT_EQ(heldCount(tools, h.toolid), h.count) << "held count of " << h.toolid;
}

// Ids are compared as text, so 7 and 7.0 both match "7". Counts may come as text: "2" plus 1 gives
// 3. An unreadable count such as "x", or one too large such as 1e300, is read as 0, and adding 1
// to the former gives 1. Adding to a held tool keeps its first picture, but a tool taken down to
// nothing loses its entry, so adding it again brings the new picture. Anything other than an array
// gives an empty list.
const Case kCases[] = {
    {"AddToEmpty",
     "[]",
     {{Step::Add, "7", 2, "images/special/07.png"}},
     R"([["7", 2, "images/special/07.png"]])",
     {{"7", 2}, {"8", std::nullopt}}},
    {"TextCountPlusOne",
     R"([{"toolid": "3", "num": "2", "pic": "p"}])",
     {{Step::Add, "3", 1}},
     R"([["3", 3, "p"]])",
     {{"3", 3}}},
    {"NumberIdMergesWithText",
     R"([{"toolid": 7, "num": 1, "pic": "a"}])",
     {{Step::Add, "7", 1, "b"}},
     R"([["7", 2, "a"]])",
     {{"7", 2}}},
    {"WholeFloatIdIsItsDigits",
     R"([{"toolid": 7.0, "num": 1}])",
     {{Step::Add, "7", 4}},
     R"([["7", 5, ""]])",
     {}},
    {"NewEntryGoesToTheEnd",
     R"([{"toolid": 2, "num": 1}, {"toolid": 1, "num": 1}])",
     {{Step::Add, "5", 1, "p5"}},
     R"([["2", 1, ""], ["1", 1, ""], ["5", 1, "p5"]])",
     {}},
    {"TakeLeavesTheRest",
     R"([{"toolid": "9", "num": 5}])",
     {{Step::Take, "9", 3}},
     R"([["9", 2, ""]])",
     {{"9", 2}}},
    {"TakeAllRemovesTheEntry",
     R"([{"toolid": 1, "num": 1}, {"toolid": 2, "num": "2"}, {"toolid": 3, "num": 1}])",
     {{Step::Take, "2", 2}},
     R"([["1", 1, ""], ["3", 1, ""]])",
     {{"2", std::nullopt}}},
    {"TakeUnheldChangesNothing",
     R"([{"toolid": 1, "num": 1}])",
     {{Step::Take, "42", 1}},
     R"([["1", 1, ""]])",
     {{"42", std::nullopt}}},
    {"TakenThenAddedAgainIsNew",
     R"([{"toolid": 1, "num": 1, "pic": "old"}])",
     {{Step::Take, "1", 1}, {Step::Add, "1", 2, "new"}},
     R"([["1", 2, "new"]])",
     {}},
    {"UnreadableCountHoldsNone",
     R"([{"toolid": 4, "num": "x"}, {"toolid": 5, "num": 1e300}])",
     {{Step::Add, "4", 1}},
     R"([["4", 1, ""], ["5", 0, ""]])",
     {}},
    {"NoArrayGivesEmpty", "null", {}, "[]", {{"1", std::nullopt}}},
    {"ObjectGivesEmpty", "{}", {}, "[]", {}},
};

// The name of each case becomes part of its test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Inventory, InventoryCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora
