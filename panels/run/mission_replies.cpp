/*
 * Turns the two mission replies into plain structs, refusing a mission as a whole when a tool it
 * would show is incomplete.
 */
#include "panels/run/mission_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::mission {

std::optional<MissionData> decodeMission(const nlohmann::json& reply) {
  const auto missionid = textAt(reply, "missionid");
  const auto tools = reply.find("tool");
  if (!missionid || missionid->empty() || tools == reply.end() || !tools->is_array()) return {};
  MissionData data{*missionid, {}, isTrueAt(reply, "success")};
  for (const nlohmann::json& record : *tools) {
    // The limit is tested before the record is looked at, so a malformed fourth tool does not
    // spoil the mission.
    if (data.tools.size() == kRows) break;
    if (!record.is_object()) return {};
    const auto toolid = textAt(record, "toolid");
    const auto require = wholeAt(record, "require");
    if (!toolid || toolid->empty() || !require) return {};
    data.tools.push_back({*toolid, textAt(record, "name").value_or(""),
                          textAt(record, "pic").value_or(""), *require,
                          isTrueAt(record, "request")});
  }
  return data;
}

std::optional<HandIn> decodeHandIn(const nlohmann::json& reply) {
  // HandIn{} is a refusal the player is told about; the empty result below makes sendMission()
  // skip onHandIn().
  if (!isTrueAt(reply, "status")) return HandIn{};
  const auto coin = wholeAt(reply, "coin");
  if (!coin) return {};
  return HandIn{true, *coin};
}

}  // namespace lumora::mission
