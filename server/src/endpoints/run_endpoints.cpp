#include <cmath>
#include <random>

#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

double oneDecimal(double v) {
  return std::floor(v * 10.0 + 1e-6) / 10.0;
}

// Quiz records are named by province and kind: 1 slogan, 2 royal project, 3 knowledge.
std::string questionId(int provinceid, int kind) {
  return std::to_string(provinceid * 10 + kind);
}

const Province& provinceParam(RequestContext& ctx) {
  const Province* p = ctx.game.content.province(ctx.args.integer("provinceid"));
  if (!p) throw BadRequest("unknown province");
  return *p;
}

HttpResponse loadMyData(RequestContext& ctx) {
  const Player p = currentPlayer(ctx);
  if (!p.zoneid || !p.runStartedAt || !p.chaid) return jsonReply(refused());
  const Zone& zone = zoneOf(ctx, p);
  const auto at = static_cast<std::size_t>(p.run.stretch);
  const Province* start = ctx.game.content.province(zone.route[at]);
  const Province* end =
      ctx.game.content.province(zone.route[std::min(at + 1, zone.route.size() - 1)]);
  auto friends = ctx.tx.queryOne(
      "SELECT COUNT(*) FROM friends f JOIN players p ON p.fbid = f.friend_id "
      "WHERE f.fbid = ? AND p.registered_at IS NOT NULL",
      {ctx.fbid});
  return jsonReply({{"status", "true"},
                    {"chaid", std::to_string(*p.chaid)},
                    {"kilometer", kilometreText(p.run.kilometer)},
                    {"friendnum", friends ? friends->integer(0) : 0},
                    {"speed", currentSpeed(p.run)},
                    {"water", shownWater(p.run.water)},
                    {"zoneid", std::to_string(*p.zoneid)},
                    {"provinceid", zone.route[at]},
                    {"provincestart", start ? start->name : ""},
                    {"provinceend", end ? end->name : ""},
                    {"currentrun", oneDecimal(p.run.stretchKm)},
                    {"endrun", stretchLength(p.run, zone)},
                    {"coin", p.coins},
                    {"ends", flag(p.run.finished())}});
}

HttpResponse loadRandom(RequestContext& ctx) {
  json random = json::array();
  for (const Row& r :
       ctx.tx.query("SELECT p.fbid, p.chaid FROM friends f JOIN players p ON p.fbid = f.friend_id "
                    "WHERE f.fbid = ? AND p.registered_at IS NOT NULL AND p.chaid IS NOT NULL "
                    "ORDER BY RANDOM() LIMIT 2",
                    {ctx.fbid})) {
    random.push_back({{"friendid", r.text(0)}, {"chaid", r.text(1)}});
  }
  return jsonReply({{"status", "true"}, {"random", random}});
}

struct QuizState {
  bool slogan = false;
  bool jobShare = false;
  bool jobQuiz = false;
  bool knowledge = false;
};

QuizState quizState(RequestContext& ctx, const Province& province) {
  Players players(ctx.tx);
  QuizState s;
  s.slogan = province.slogan && !players.claimed(ctx.fbid, claim::sloganQuiz, province.id);
  s.jobShare = province.royal && !players.claimed(ctx.fbid, claim::jobShare, province.id);
  s.jobQuiz = province.royal && !players.claimed(ctx.fbid, claim::jobQuiz, province.id);
  s.knowledge =
      !province.knowledge.empty() && !players.claimed(ctx.fbid, claim::knowledgeShare, province.id);
  return s;
}

HttpResponse checkQuiz(RequestContext& ctx) {
  const Province& province = provinceParam(ctx);
  const Player p = currentPlayer(ctx);
  requireReachedProvince(ctx, p, province.id);
  const QuizState s = quizState(ctx, province);
  return jsonReply({{"status", "true"},
                    {"quiz1", flag(s.slogan)},
                    {"quiz2", flag(s.jobShare || s.jobQuiz)},
                    {"quiz3", flag(s.knowledge)}});
}

HttpResponse loadQuiz(RequestContext& ctx) {
  const Province& province = provinceParam(ctx);
  const Player p = currentPlayer(ctx);
  requireReachedProvince(ctx, p, province.id);
  const QuizState s = quizState(ctx, province);
  json reply = {{"status", "true"}};
  if (s.slogan) {
    reply["quiz1"] = {{"questionid", questionId(province.id, 1)},
                      {"question", province.slogan->question},
                      {"answer1", province.slogan->answer1},
                      {"answer2", province.slogan->answer2}};
  }
  if (s.jobShare || s.jobQuiz) {
    const RoyalProject& r = *province.royal;
    reply["quiz2"] = {{"questionid", questionId(province.id, 2)},
                      {"pic", r.pic},
                      {"detail", r.detail},
                      {"link", r.link},
                      {"share", flag(s.jobShare)},
                      {"quiz", flag(s.jobQuiz)},
                      {"question", r.quiz.question},
                      {"answer1", r.quiz.answer1},
                      {"answer2", r.quiz.answer2}};
  }
  if (s.knowledge) {
    const KnowledgeCard* k = ctx.game.content.knowledge(province.knowledge);
    reply["quiz3"] = {
        {"questionid", questionId(province.id, 3)}, {"title", k->title}, {"detail", k->detail}};
  }
  return jsonReply(reply);
}

HttpResponse drinkWater(RequestContext& ctx) {
  Player p = currentPlayer(ctx);
  if (!p.running() || shownWater(p.run.water) > 75) {
    return jsonReply(refused({{"water", shownWater(p.run.water)}, {"speed", currentSpeed(p.run)}}));
  }
  ctx.tx.requireWrite();
  p.run.water = 100;
  Players(ctx.tx).saveRun(p);
  return jsonReply({{"status", "true"}, {"water", 100}, {"speed", currentSpeed(p.run)}});
}

// The check-in place of the stretch that starts at the province, once the runner is there.
bool checkinReached(RequestContext& ctx, const Player& p, int provinceid) {
  const Zone& zone = zoneOf(ctx, p);
  const auto at = static_cast<std::size_t>(p.run.stretch);
  for (std::size_t i = 0; i + 1 < zone.route.size(); ++i) {
    if (zone.route[i] != provinceid) continue;
    if (i < at || p.run.finished()) return true;
    return i == at && p.run.stretchKm >= zone.stretchKm[i] / 2;
  }
  return false;  // the last province has no stretch of its own
}

HttpResponse loadCheckin(RequestContext& ctx) {
  const Province& province = provinceParam(ctx);
  const Player p = currentPlayer(ctx);
  requireReachedProvince(ctx, p, province.id);
  if (!checkinReached(ctx, p, province.id) ||
      Players(ctx.tx).claimed(ctx.fbid, claim::checkin, province.id)) {
    return jsonReply(refused({{"checkinid", ""}}));
  }
  return jsonReply({{"status", "true"}, {"checkinid", std::to_string(province.id)}});
}

HttpResponse sendCheckin(RequestContext& ctx) {
  const Province& province = provinceParam(ctx);
  const Player p = currentPlayer(ctx);
  requireReachedProvince(ctx, p, province.id);
  if (ctx.args.integer("checkinid") != province.id) throw BadRequest("unknown check-in place");
  if (!checkinReached(ctx, p, province.id)) return jsonReply(refused());
  Players players(ctx.tx);
  if (players.claimed(ctx.fbid, claim::checkin, province.id)) return jsonReply(refused());
  ctx.tx.requireWrite();
  players.claim(ctx.fbid, claim::checkin, province.id, ctx.nowMs);
  players.addCoins(ctx.fbid, ctx.game.settings.checkin_coins);
  return jsonReply({{"status", "true"}, {"coin", ctx.game.settings.checkin_coins}});
}

bool blinkDue(const Player& p, const Settings& s) {
  return p.run.blinkHours >= s.blink_every_hours - 1e-9;
}

HttpResponse loadBlink(RequestContext& ctx) {
  const Player p = currentPlayer(ctx);
  if (!p.running()) return jsonReply(refused());
  const Settings& s = ctx.game.settings;
  const double left = std::max(0.0, s.blink_every_hours - p.run.blinkHours);
  const auto stoptime =
      blinkDue(p, s) ? 0
                     : static_cast<std::int64_t>(std::ceil(left * 3600.0 / s.time_scale - 1e-6));
  return jsonReply({{"status", "true"},
                    {"blinkid", std::to_string(p.blinkSeq + 1)},
                    {"stoptime", std::max<std::int64_t>(0, stoptime)}});
}

const Prize& drawPrize(const std::vector<Prize>& prizes) {
  int total = 0;
  for (const Prize& prize : prizes)
    total += prize.weight;
  std::random_device device;
  int pick = std::uniform_int_distribution<int>(0, total - 1)(device);
  for (const Prize& prize : prizes) {
    if (pick < prize.weight) return prize;
    pick -= prize.weight;
  }
  return prizes.back();
}

HttpResponse sendBlink(RequestContext& ctx) {
  Player p = currentPlayer(ctx);
  if (!p.running() || ctx.args.whole("blinkid") != p.blinkSeq + 1 ||
      !blinkDue(p, ctx.game.settings)) {
    return jsonReply(refused());
  }
  ctx.tx.requireWrite();
  Players players(ctx.tx);
  const Prize& prize = drawPrize(ctx.game.content.blinkPrizes());
  json blink = {{"num", prize.num}, {"toolid", prize.toolid}};
  if (const Tool* tool = ctx.game.content.tool(prize.toolid)) {
    players.addTool(ctx.fbid, tool->id, prize.num);
    blink["name"] = tool->name;
    blink["pic"] = tool->pic;
  } else {
    players.addCoins(ctx.fbid, prize.num);
    blink["name"] = "เหรียญทอง";
    blink["pic"] = "";
  }
  p.run.blinkHours = 0;
  p.blinkSeq += 1;
  players.saveRun(p);
  return jsonReply({{"status", "true"}, {"blink", blink}});
}

ParamSpec provinceParamSpec() {
  return wholeParam("provinceid", 1, 77);
}

}  // namespace

void addRunEndpoints(GameApi& api) {
  api.add({"load-my-data.php", {fbidParam()}, TxMode::Read, loadMyData});
  api.add({"load-random.php", {fbidParam()}, TxMode::Read, loadRandom});
  api.add({"check-quiz.php", {fbidParam(), provinceParamSpec()}, TxMode::Read, checkQuiz});
  api.add({"load-quiz.php", {fbidParam(), provinceParamSpec()}, TxMode::Read, loadQuiz});
  api.add({"drink-water.php", {fbidParam()}, TxMode::Write, drinkWater});
  api.add({"load-checkin.php",
           {fbidParam(), provinceParamSpec(), textParam("currentrun", 32, Presence::Optional)},
           TxMode::Read,
           loadCheckin});
  api.add({"send-checkin.php",
           {fbidParam(), provinceParamSpec(), wholeParam("checkinid", 1, 77)},
           TxMode::Write,
           sendCheckin});
  api.add({"load-blink.php", {fbidParam()}, TxMode::Read, loadBlink});
  api.add({"send-blink.php",
           {fbidParam(), wholeParam("blinkid", 1, 1000000000)},
           TxMode::Write,
           sendBlink});
}

}  // namespace lumora::server
