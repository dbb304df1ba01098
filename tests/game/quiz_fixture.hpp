#pragma once

#include <string>
#include <vector>

#include "fixture.hpp"

namespace lumora::testing {

// The run screen in province 7 (ราชบุรี) with 1,000 coins, its quizzes offered and their records
// handed over, driven as a player would.
class QuizPanelTest : public GameFixture {
 protected:
  static constexpr const char* kHost = "http://127.0.0.1:8080/";

  void SetUp() override;
  // Enters the run screen; a null record is a quiz not on offer.
  void enterWith(const nlohmann::json& quiz1, const nlohmann::json& quiz2,
                 const nlohmann::json& quiz3);

  // Every text shown inside the panel with that id, sorted.
  std::vector<std::string> textsIn(const std::string& panel);
  std::string coinText();
  // The one open alert's message; "" when there is none or several.
  std::string alertMessage();
  void pressOk() { engine().alerts().press("OK"); }
};

}  // namespace lumora::testing
