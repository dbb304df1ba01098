/*
 * Lists the tools a player can donate and takes donations of them. Both handlers first advance the
 * player's run, which may itself need a writer. A donation moves a count out of the player's tools
 * and into the player's own total, the campaign's total and a donation record, all in one
 * transaction.
 */
#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/replies.hpp"
#include "endpoints/shared.hpp"
#include "game/donation.hpp"
#include "game/paging.hpp"
#include "storage/campaign_state.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

constexpr std::int64_t kMaxPage = 100000;
constexpr std::int64_t kMaxCount = 1000000;
constexpr std::int64_t kMaxToolId = 100000;

// The player's held tools, three a page; a page past the last is empty.
HttpResponse loadDonate(RequestContext& ctx) {
  advanceRun(ctx);
  std::vector<HeldTool> held;
  for (const HeldTool& t : Players(ctx.tx).tools(ctx.fbid)) {
    // A held tool that the content does not know is left out before paging, so pageall counts only
    // tools that can be shown and the look-up below always finds its tool.
    if (ctx.game.content.tool(t.toolid)) held.push_back(t);
  }
  const PageSpan span = pageSpan(held.size(), ctx.args.whole("page"), kDonatePageSize);
  json tools = json::array();
  for (std::size_t i = span.first; i < span.first + span.count; ++i) {
    json record = toolRecord(*ctx.game.content.tool(held[i].toolid));
    record["num"] = held[i].num;
    tools.push_back(std::move(record));
  }
  return jsonReply({{"tool", tools},
                    {"pageall", span.pageall},
                    {"donateall", CampaignState(ctx.tx).donated()},
                    {"me", meNow(ctx)}});
}

// The whole count or nothing, in the request's one transaction.
HttpResponse sendDonate(RequestContext& ctx) {
  advanceRun(ctx);
  const int toolid = ctx.args.integer("toolid");
  if (!ctx.game.content.tool(toolid)) throw BadRequest("unknown tool");
  const std::int64_t num = ctx.args.whole("num");
  // Fewer held than the app thought: the refusal brings it the server's count.
  if (!canDonate(Players(ctx.tx).held(ctx.fbid, toolid), num))
    return jsonReply(refused({{"me", meNow(ctx)}}));
  ctx.tx.requireWrite();
  Players players(ctx.tx);
  // The tools are taken first: if that fails, neither total has grown and no donation is recorded.
  if (!players.takeTool(ctx.fbid, toolid, num, ctx.nowMs)) return jsonReply(refused());
  players.addDonated(ctx.fbid, num);
  CampaignState campaign(ctx.tx);
  campaign.addDonated(ctx.fbid, num);
  campaign.recordDonation(ctx.fbid, toolid, num, ctx.nowMs);
  return jsonReply(done({{"me", meNow(ctx)}}));
}

}  // namespace

std::vector<Endpoint> donationEndpoints(const Content&) {
  return {
      {"load-donate.php",
       HttpMethod::Get,
       TxMode::Read,
       {wholeParam("page", 1, kMaxPage)},
       loadDonate},
      {"send-donate.php",
       HttpMethod::Get,
       TxMode::Read,
       {wholeParam("toolid", 1, kMaxToolId), wholeParam("num", 1, kMaxCount)},
       sendDonate},
  };
}

}  // namespace lumora::server
