/*
 * Brings the caller's run up to date, finds today's turn in the prize series, and pays the prize
 * if the turn grants one. The request starts as a reader. When a prize is due, requireWrite ends
 * that attempt and the handler runs again from the top in a write transaction.
 */
#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/daily.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// A prize as the daily panel shows it: coins carry the tool id 0 and the coin's picture.
json prizeRecord(const Content& content, const Prize& prize) {
  json record;
  if (const Tool* tool = content.tool(prize.toolid)) {
    record = toolRecord(*tool);
  } else {
    record = {{"toolid", 0}, {"name", "เหรียญทอง"}, {"pic", kCoinPicture}};
  }
  record["num"] = prize.num;
  return record;
}

HttpResponse loadDaily(RequestContext& ctx) {
  const Player p = advanceRun(ctx);
  const std::vector<Prize>& series = ctx.game.content.dailyPrizes();
  DailyTurn turn = dailyTurn(p.dailyDay, p.dailyCount, ctx.today, static_cast<int>(series.size()));
  // Slots count from 1 and the series from 0, so slot 1 reads series[0].
  const Prize& prize = series[static_cast<std::size_t>(turn.slot - 1)];
  if (turn.granted) {
    ctx.tx.requireWrite();
    Players players(ctx.tx);
    // The day is recorded before anything is paid: when recordDaily answers false, no prize is
    // added and the reply is a refusal that still carries the panel.
    turn.granted = players.recordDaily(ctx.fbid, ctx.today, turn.count);
    if (turn.granted && ctx.game.content.tool(prize.toolid)) {
      players.addTool(ctx.fbid, prize.toolid, prize.num, ctx.nowMs);
    } else if (turn.granted) {
      players.addCoins(ctx.fbid, prize.num, ctx.nowMs);
    }
  }
  json prizes = json::object();
  for (std::size_t i = 0; i < series.size(); ++i)
    prizes[std::to_string(i + 1)] = prizeRecord(ctx.game.content, series[i]);
  // Built after the payment, so `me` is read with the prize already added.
  json reply = {{"present", prizeRecord(ctx.game.content, prize)},
                {"daily", turn.slot},
                {"prize", prizes},
                {"me", meNow(ctx)}};
  return jsonReply(turn.granted ? done(reply) : refused(reply));
}

}  // namespace

std::vector<Endpoint> dailyEndpoints(const Content&) {
  return {{"load-daily.php", HttpMethod::Get, TxMode::Read, {}, loadDaily}};
}

}  // namespace lumora::server
