/*
 * Turns the run screen's server replies into typed values, one function per kind of reply. Most of
 * them first ask done whether the status is true and return nothing if it is not, or if a value
 * they cannot do without is missing. Less important fields fall back to an empty string, 0 or
 * false.
 */
#include "screens/run/run_replies.hpp"

#include <memory>

#include "app/json_value.hpp"

namespace lumora::run_screen {

namespace {

// The order fixes the index of each quiz in both QuizFlags and QuizRecords, so flag i and record i
// speak of the same quiz.
constexpr const char* kQuizKeys[QuizCount] = {"quiz1", "quiz2", "quiz3"};

bool done(const nlohmann::json& reply) {
  return isTrueAt(reply, "status");
}

}  // namespace

std::optional<std::vector<RunningFriend>> decodeRandom(const nlohmann::json& reply) {
  // This reply is judged by its list alone; no status is read.
  if (!reply.is_object()) return std::nullopt;
  const auto list = reply.find("random");
  if (list == reply.end() || !list->is_array()) return std::nullopt;
  std::vector<RunningFriend> friends;
  for (const auto& entry : *list) {
    // Entries that are not objects are dropped, while an object lacking its id or character still
    // counts, with "" or 0 in its place.
    if (!entry.is_object()) continue;
    friends.push_back({textAt(entry, "friendid").value_or(""),
                       static_cast<int>(wholeAt(entry, "chaid").value_or(0))});
  }
  // A list with no usable entry gives nothing, so a returned vector holds at least one friend.
  if (friends.empty()) return std::nullopt;
  return friends;
}

std::optional<QuizFlags> decodeQuizFlags(const nlohmann::json& reply) {
  if (!done(reply)) return std::nullopt;
  QuizFlags open{};
  for (std::size_t i = 0; i < open.size(); ++i)
    open[i] = isTrueAt(reply, kQuizKeys[i]);
  return open;
}

std::optional<QuizRecords> decodeQuizzes(const nlohmann::json& reply) {
  if (!done(reply)) return std::nullopt;
  QuizRecords records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto it = reply.find(kQuizKeys[i]);
    // A quiz that is absent or not an object leaves its slot unfilled without shifting the others:
    // with only "quiz1" and "quiz3" sent, slots 0 and 2 are filled.
    if (it == reply.end() || !it->is_object()) continue;
    const auto text = [&](const char* key) { return textAt(*it, key).value_or(""); };
    records[i] = std::make_shared<lumora::Quiz>(lumora::Quiz{.questionid = text("questionid"),
                                                             .question = text("question"),
                                                             .answer1 = text("answer1"),
                                                             .answer2 = text("answer2"),
                                                             .title = text("title"),
                                                             .detail = text("detail"),
                                                             .pic = text("pic"),
                                                             .link = text("link"),
                                                             .share = isTrueAt(*it, "share"),
                                                             .quiz = isTrueAt(*it, "quiz")});
  }
  return records;
}

// Always returns a place; a failed status travels inside it instead of turning the result into
// nothing.
CheckinPlace decodeCheckinPlace(const nlohmann::json& reply) {
  return {done(reply), textAt(reply, "checkinid").value_or("")};
}

std::optional<CheckinReward> decodeCheckin(const nlohmann::json& reply) {
  if (!done(reply)) return std::nullopt;
  const auto coin = wholeAt(reply, "coin");
  // A true status is not enough: without a whole coin value there is no reward to report.
  if (!coin) return std::nullopt;
  return CheckinReward{*coin};
}

std::optional<BlinkOffer> decodeBlinkOffer(const nlohmann::json& reply) {
  if (!done(reply)) return std::nullopt;
  // Due now only when the server says no time is left; text is not a count.
  const auto stoptime = reply.find("stoptime");
  // The type test must come before get, which throws on a string. So 0 and 0.0 are due, while "0",
  // 5 or a missing value are not; the offer is returned either way.
  const bool due = stoptime != reply.end() && stoptime->is_number() && stoptime->get<double>() == 0;
  return BlinkOffer{textAt(reply, "blinkid").value_or(""), due};
}

std::optional<BlinkPrize> decodeBlink(const nlohmann::json& reply) {
  if (!done(reply)) return std::nullopt;
  const auto prize = reply.find("blink");
  if (prize == reply.end()) return std::nullopt;
  const auto name = textAt(*prize, "name");
  // The number is kept as text, and both it and the name must be there for a prize.
  const auto num = textAt(*prize, "num");
  if (!name || !num) return std::nullopt;
  return BlinkPrize{*name, *num};
}

std::optional<Drink> decodeDrink(const nlohmann::json& reply) {
  if (!done(reply)) return std::nullopt;
  const auto water = numberAt(reply, "water");
  const auto speed = numberAt(reply, "speed");
  // Water and speed come together or not at all, so a caller never gets one without the other.
  if (!water || !speed) return std::nullopt;
  return Drink{*water, *speed};
}

}  // namespace lumora::run_screen
