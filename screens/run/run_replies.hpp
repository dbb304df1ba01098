#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/modules.hpp"
#include "screens/run/run_animation.hpp"

namespace lumora::run_screen {

// The run screen's replies, each read into the values its handler needs. A decoder is pure:
// it gives nothing for a reply that lacks what the handler needs, and the handler then
// changes nothing.

enum Quiz { Slogan, Job, Knowledge, QuizCount };

// load-random.php: the friends to run beside the player, in the server's order. Nothing when
// the list is missing or holds no friend.
std::optional<std::vector<RunningFriend>> decodeRandom(const nlohmann::json& reply);

// check-quiz.php: which of the slogan, royal project and knowledge quizzes are open. Nothing
// unless the status is "true".
using QuizFlags = std::array<bool, QuizCount>;
std::optional<QuizFlags> decodeQuizFlags(const nlohmann::json& reply);

// load-quiz.php: one record per quiz, null where the reply has none. Nothing unless the status
// is "true".
using QuizRecords = std::array<QuizRecord, QuizCount>;
std::optional<QuizRecords> decodeQuizzes(const nlohmann::json& reply);

// load-checkin.php: the id is kept whatever the status; the place is reached on "true".
struct CheckinPlace {
  bool reached = false;
  std::string checkinid;
};
CheckinPlace decodeCheckinPlace(const nlohmann::json& reply);

// send-checkin.php: the coins the check-in earned. Nothing unless the status is "true".
struct CheckinReward {
  long coin = 0;
};
std::optional<CheckinReward> decodeCheckin(const nlohmann::json& reply);

// load-blink.php: nothing unless the status is "true"; due only when no time is left.
struct BlinkOffer {
  std::string blinkid;
  bool due = false;
};
std::optional<BlinkOffer> decodeBlinkOffer(const nlohmann::json& reply);

// send-blink.php: the prize, as the alert names it. Nothing unless the status is "true".
struct BlinkPrize {
  std::string name;
  std::string num;
};
std::optional<BlinkPrize> decodeBlink(const nlohmann::json& reply);

// drink-water.php: the new water and speed. Nothing unless the status is "true"; a refusal is
// told apart by its status.
struct Drink {
  double water = 0;
  double speed = 0;
};
std::optional<Drink> decodeDrink(const nlohmann::json& reply);

}  // namespace lumora::run_screen
