/*
 * Shows the mission of a province the player has reached and pays its reward. Both handlers judge
 * by missionProgress, and the claim that sendMission stores is what later marks the mission
 * completed there. That claim, not the coins, is the record of payment.
 */
#include "endpoints/endpoints.hpp"
#include "endpoints/mission_progress.hpp"
#include "endpoints/shared.hpp"
#include "game/claim_kinds.hpp"
#include "storage/claims.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse loadMission(RequestContext& ctx) {
  const Province& province = missionProvince(ctx);
  const Mission& mission = province.mission;
  const MissionProgress progress = missionProgress(ctx, province);
  json tools = json::array();
  for (const MissionTool& t : mission.tools) {
    // The tool is looked up in the content by id, so a mission may list only tools that the
    // content holds.
    json record = toolRecord(*ctx.game.content.tool(t.toolid));
    record["require"] = t.require;
    record["request"] = flag(helpOffered(t, progress));
    tools.push_back(std::move(record));
  }
  return jsonReply(done({{"missionid", mission.id},
                         {"tool", tools},
                         {"success", flag(progress.completed)},
                         {"me", meNow(ctx)}}));
}

// The counts the app sends are not read: the server's own mission and records decide.
HttpResponse sendMission(RequestContext& ctx) {
  const Province& province = missionProvince(ctx);
  requireMissionOf(ctx, province);
  // Decided from stored records before any write, so a refusal here leaves the request a reader.
  const MissionReward reward =
      missionReward(province.mission, missionProgress(ctx, province), ctx.game.settings);
  if (!reward.granted) return jsonReply(refused());
  ctx.tx.requireWrite();
  // The claim goes in before the coins: when add returns false the request ends here and nothing
  // is paid. Its kind and province id must stay the ones missionProgress looks up.
  if (!Claims(ctx.tx).add(ctx.fbid, claim::mission, province.id, ctx.nowMs))
    return jsonReply(refused());
  Players(ctx.tx).addCoins(ctx.fbid, reward.coin, ctx.nowMs);
  return jsonReply(done({{"coin", reward.coin}, {"me", meNow(ctx)}}));
}

}  // namespace

std::vector<Endpoint> missionEndpoints(const Content& content) {
  const ParamSpec province = provinceParam(content);
  // Takes the same values as a province id; requireMissionOf then holds it to the mission of the
  // province named.
  const ParamSpec missionid = provinceParam(content, "missionid");
  auto count = [](const char* name) { return textParam(name, 20, Presence::Optional); };
  return {
      {"load-mission.php", HttpMethod::Get, TxMode::Read, {province}, loadMission},
      {"send-mission.php",
       HttpMethod::Get,
       TxMode::Read,
       {province, missionid, count("tool1"), count("tool2"), count("tool3")},
       sendMission},
  };
}

}  // namespace lumora::server
