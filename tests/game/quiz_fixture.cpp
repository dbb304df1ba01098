/*
 * Brings the run screen to the point where its quizzes are loaded, then reads back what the player
 * would see. SetUp boots the game and names the player; enterWith has to follow before a panel can
 * be examined, since it answers the three loads that hand over the run, the quizzes on offer and
 * their records. The reading helpers ask the driver or the open alerts afresh on each call.
 */
#include "quiz_fixture.hpp"

#include <algorithm>

#include "engine/tree_json.hpp"

namespace lumora::testing {

namespace {

using nlohmann::json;

// Depth first, a node before its children, so the first match in tree order wins. The result
// points into the JSON passed in, which has to outlive it; null means no node has the id.
const json* findNode(const json& node, const std::string& id) {
  if (!node.is_object()) return nullptr;
  if (node.contains("id") && node["id"] == id) return &node;
  if (!node.contains("children")) return nullptr;
  for (const auto& c : node["children"]) {
    if (const json* found = findNode(c, id)) return found;
  }
  return nullptr;
}

}  // namespace

void QuizPanelTest::SetUp() {
  boot();
  me().fbid = "100";
  me().fbfirstname = "สมชาย";
}

void QuizPanelTest::enterWith(const json& quiz1, const json& quiz2, const json& quiz3) {
  go("playGame");
  reply("load-my-data.php", json{{"chaid", "3"},
                                 {"kilometer", "12.5"},
                                 {"friendnum", "4"},
                                 {"speed", 10},
                                 {"water", 50},
                                 {"zoneid", "1"},
                                 {"provinceid", "7"},
                                 {"provincestart", "ราชบุรี"},
                                 {"provinceend", "กาญจนบุรี"},
                                 {"currentrun", "3.5"},
                                 {"endrun", "60"},
                                 {"coin", "1000"}}
                                .dump());
  // The flags are the strings "true" and "false", not booleans, and follow from the same null test
  // that leaves a record out below.
  reply("check-quiz.php", json{{"status", "true"},
                               {"quiz1", quiz1.is_null() ? "false" : "true"},
                               {"quiz2", quiz2.is_null() ? "false" : "true"},
                               {"quiz3", quiz3.is_null() ? "false" : "true"}}
                              .dump());
  json records = {{"status", "true"}};
  if (!quiz1.is_null()) records["quiz1"] = quiz1;
  if (!quiz2.is_null()) records["quiz2"] = quiz2;
  if (!quiz3.is_null()) records["quiz3"] = quiz3;
  reply("load-quiz.php", records.dump());
}

std::vector<std::string> QuizPanelTest::textsIn(const std::string& panel) {
  // Kept in a local because root points into it.
  const json tree = driver().tree();
  std::vector<std::string> out;
  const json* root = findNode(tree, panel);
  if (!root) return out;
  for (const auto& n : engine::flattenTree(*root)) {
    if (n.value("type", "") == "text" && n.value("shown", false)) out.push_back(n["text"]);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string QuizPanelTest::coinText() {
  for (const auto& n : driver().drawn()) {
    const std::string t = n.value("text", "");
    // The coin display is recognised by its leading "x ", and the first such text in drawing order
    // is taken.
    if (t.rfind("x ", 0) == 0) return t;
  }
  return "";
}

std::string QuizPanelTest::alertMessage() {
  const auto open = alerts();
  if (open.size() != 1) return "";
  EXPECT_EQ(open[0].title, "Lumora 3");
  EXPECT_EQ(open[0].buttons, std::vector<std::string>{"OK"});
  return open[0].message;
}

}  // namespace lumora::testing
