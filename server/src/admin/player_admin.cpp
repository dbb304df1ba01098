/*
 * Lets an operator find players by text and look at one of them in full. Both requests read
 * personal fields, so each opens a write transaction, adds an audit entry for what it showed and
 * commits before answering. The view of one player first brings the loaded run forward in time,
 * then joins registration, run, holdings and change history into one JSON object.
 */
#include <algorithm>
#include <cmath>

#include "admin/admin_context.hpp"
#include "admin/thai_time.hpp"
#include "game/player.hpp"
#include "storage/audit_log.hpp"
#include "storage/player_lookup.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

constexpr std::size_t kLongestSearch = 100;

// A search reads personal fields, so it is a POST and recorded, like looking at a player.
HttpResponse search(AdminContext& ctx) {
  const std::string text = ctx.bodyText("q");
  if (text.size() < 2 || text.size() > kLongestSearch) {
    throw AdminBadRequest("search for 2 to 100 characters");
  }
  json found = json::array();
  auto tx = ctx.storage.begin(TxMode::Write);
  for (const FoundPlayer& p : PlayerLookup(*tx).search(text, 50)) {
    found.push_back({{"fbid", p.fbid}, {"name", p.name}, {"registered", p.registered}});
  }
  // Recorded with the text searched for, also when nobody was found.
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "players searched", text);
  tx->commit();
  return adminJson({{"players", found}});
}

json runOf(const Player& p, const Content& content) {
  // A player without a zone gets "-", one without a character or finishing rank gets 0, and
  // moments not reached are empty text. The province key is there only when the zone has a route.
  const Zone* zone = p.zoneid ? content.zone(*p.zoneid) : nullptr;
  json run = {{"zone", zone ? zone->name : std::string("-")},
              {"character", p.chaid ? *p.chaid : 0},
              {"kilometer", std::floor(p.run.kilometer * 10) / 10},
              {"water", shownWater(p.run.water)},
              {"finished", p.run.finished() ? thaiTimeText(*p.run.finishedAtMs) : ""},
              {"rank", p.finishRank ? *p.finishRank : 0},
              {"updated", p.runUpdatedAt ? thaiTimeText(*p.runUpdatedAt) : ""}};
  if (zone && !zone->route.empty()) {
    // A stretch past the last province still shows the last one: 5 on a route of 4 gives index 3.
    const auto at =
        std::min<std::size_t>(static_cast<std::size_t>(p.run.stretch), zone->route.size() - 1);
    const Province* province = content.province(zone->route[at]);
    run["province"] = province ? province->name : "";
  }
  return run;
}

// A player's registration, run as it stands now, holdings and history. Looking at a registration
// is recorded, since it shows personal fields, so it is a POST.
HttpResponse player(AdminContext& ctx) {
  const std::string fbid = ctx.bodyText("fbid");
  const auto content = ctx.content.current();
  auto tx = ctx.storage.begin(TxMode::Write);
  Players players(*tx);
  PlayerLookup lookup(*tx);
  auto p = players.find(fbid);
  auto registration = lookup.registration(fbid);
  // Leaves before the audit entry, so an unknown id isn't recorded as a viewing.
  if (!p || !registration) return adminError(404, "no such player");
  // Shown as of now, not as of the player's last request; stored as it was.
  std::int64_t standsAt = std::min(ctx.nowMs, content->campaign().endMs);
  // The earliest of now, the campaign's end and any closing counts: now 900, end 800 and closed
  // since 750 give 750, so the run shown doesn't move on after the game has stopped.
  if (auto closed = ctx.campaign.closedSinceMs(*tx)) standsAt = std::min(standsAt, *closed);
  bringRunUpTo(*p, *content, ctx.game.settings, standsAt);
  json fields = json::object();
  for (const auto& [name, value] : *registration)
    fields[name] = value;
  json holdings = {{"coins", p->coins}, {"donated", p->donated}, {"tools", json::array()}};
  for (const HeldTool& held : players.tools(fbid)) {
    // A tool the content doesn't know is shown by its number, so the holding stays visible.
    const Tool* tool = content->tool(held.toolid);
    holdings["tools"].push_back(
        {{"name", tool ? tool->name : std::to_string(held.toolid)}, {"num", held.num}});
  }
  json history = json::array();
  for (const PlayerChange& c : lookup.changes(fbid, 200)) {
    history.push_back({{"at", thaiTimeText(c.atMs)}, {"who", c.who}, {"what", c.what}});
  }
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "player viewed", fbid);
  tx->commit();
  return adminJson({{"fbid", fbid},
                    {"registered", p->registered},
                    {"registration", fields},
                    {"run", runOf(*p, *content)},
                    {"holdings", holdings},
                    {"history", history}});
}

}  // namespace

std::vector<AdminEndpoint> playerAdminEndpoints() {
  return {
      {"POST", "/admin/api/players", search, Needs::Viewer},
      {"POST", "/admin/api/player", player, Needs::Viewer},
  };
}

}  // namespace lumora::server
