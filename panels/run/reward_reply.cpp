/*
 * Decodes two server replies into values the panels act on, keeping a plain refusal (a Reward not
 * granted) apart from an unreadable one (no Reward).
 */
#include "panels/run/reward_reply.hpp"

#include "app/helpers.hpp"
#include "app/json_value.hpp"

namespace lumora::panel {

std::optional<Reward> decodeReward(const nlohmann::json& reply) {
  if (!isTrueAt(reply, "status")) return Reward{};
  const auto coin = wholeAt(reply, "coin");
  if (!coin) return std::nullopt;
  return Reward{true, *coin};
}

bool decodeShareRecorded(std::string_view body) {
  const std::vector<std::string> tokens = split(body, "|");
  return !tokens.empty() && tokens.front() == "Y";
}

}  // namespace lumora::panel
