#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game.hpp"
#include "screens/run/run_replies.hpp"

namespace lumora::run_screen {

class RunScene;

// The run screen's requests and what their replies change. Every request is made on behalf of
// the scene, so a reply that comes after the screen was left is dropped.
class RunRequests {
 public:
  RunRequests(Game& game, RunScene& scene) : game_(game), scene_(scene) {}

  // The four lookups sent, without the overlay, as soon as the scene is built.
  void sendBackground();

  void loadRandom();
  void checkQuiz();
  void loadQuiz();
  void loadcheckin();
  void checkin();
  void loadblink();
  void blink();
  void drinkWater();

 private:
  void onQuizzes(const nlohmann::json& reply);
  void onCheckin(const nlohmann::json& reply);
  void onBlink(const nlohmann::json& reply);
  void onDrink(const nlohmann::json& reply);

  Game& game_;
  RunScene& scene_;
  std::string checkinid_;
  std::string blinkid_;
  std::array<bool, QuizCount> available_{};
};

}  // namespace lumora::run_screen
