/*
 * Handles the prizes after the race: it lists finishers, groups them into categories, exports
 * either as CSV with postal addresses, moves a prize through its steps, and pages through the
 * audit log. The four requests that show finishers first call rankFinishers in their own write
 * transaction, so finishes and ranks are up to date before the finishers are read. Ranks, marks
 * and audit entries made by one request are committed together.
 */
#include <map>

#include "admin/admin_context.hpp"
#include "admin/prize_categories.hpp"
#include "admin/thai_time.hpp"
#include "endpoints/advance_run.hpp"
#include "endpoints/shared.hpp"
#include "game/finish_rank.hpp"
#include "storage/audit_log.hpp"
#include "storage/player_lookup.hpp"
#include "storage/players.hpp"
#include "storage/prizes.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// Runs whose players have not called since they finished are run on to their end, and every
// finished run gets its rank, exactly as the game gives it.
void rankFinishers(AdminContext& ctx, Transaction& tx) {
  const auto content = ctx.content.current();
  const GameContext game{*content, ctx.game.settings, ctx.game.clock, ctx.game.facebook,
                         ctx.game.random};
  // The game's functions expect a player's request, so an empty one is made up: no arguments, no
  // caller's id, and this request's time for both moment and day.
  const Args none({}, {});
  const std::string nobody;
  RequestContext rc{tx, none, nobody, game, ctx.nowMs, thaiDay(ctx.nowMs), ctx.campaign};
  Players players(tx);
  for (const auto& [zoneid, zone] : content->zones()) {
    // The route length and top speed let storage pick out runs that may have reached the end by
    // now, so the rest need not be loaded and advanced.
    for (const Player& p : players.runningThatMayFinishBy(
             zoneid, routeKm(zone), topKmPerRealMs(ctx.game.settings), ctx.nowMs)) {
      advanceRunOf(rc, p.fbid);
    }
  }
  // Asked after the loop above, so runs it has just brought to their end are included.
  for (const std::string& fbid : Prizes(tx).unranked()) {
    if (auto p = players.find(fbid)) rankFinishedRun(rc, *p);
  }
  // A rank counted when the run finished may rest on finishing moments foreseen under other
  // settings; the finishing order itself is what the prizes follow.
  if (const std::int64_t changed = Prizes(tx).renumber()) {
    // Recorded only when some rank changed, and without an operator's name, since no person asked
    // for it.
    AuditLog(tx).add("", ctx.nowMs, "finishing ranks renumbered",
                     "ranks changed: " + std::to_string(changed));
  }
}

std::string when(const std::optional<std::int64_t>& ms) {
  return ms ? thaiTimeText(*ms) : "";
}

HttpResponse prizes(AdminContext& ctx) {
  auto tx = ctx.storage.begin(TxMode::Write);
  rankFinishers(ctx, *tx);
  json out = json::array();
  for (const Finisher& f : Prizes(*tx).finishers()) {
    json row = {{"fbid", f.fbid},
                {"rank", f.rank},
                {"finished", thaiTimeText(f.finishedMs)},
                {"exported", when(f.prize.exportedMs)},
                {"sent", when(f.prize.sentMs)},
                {"received", when(f.prize.receivedMs)}};
    // The two extra keys appear only when the rank has moved since the sending: sent as 3 and now
    // 4 gives "rank was 3 when the prize was sent", with resolved empty until a moment is set for
    // it.
    if (f.prize.sentRank && *f.prize.sentRank != f.rank) {
      row["warning"] = "rank was " + std::to_string(*f.prize.sentRank) + " when the prize was sent";
      row["resolved"] = when(f.prize.rankResolvedMs);
    }
    out.push_back(std::move(row));
  }
  tx->commit();
  return adminJson({{"finishers", out}});
}

// The postal fields a prize's parcel needs.
const std::vector<std::string>& postalFields() {
  // Both exports take their header and their cells from this list, so a field added here shows up
  // in both with the columns still aligned.
  static const std::vector<std::string> fields = {
      "firstname", "lastname", "phone",  "number", "moo",      "village", "building",
      "soi",       "road",     "tambon", "amphoe", "province", "postcode"};
  return fields;
}

std::string fieldOf(const RegistrationFields& fields, const std::string& name) {
  for (const auto& [key, value] : fields)
    if (key == name) return value;
  return "";
}

std::vector<std::string> postalRow(std::vector<std::string> row, PlayerLookup& lookup,
                                   const std::string& fbid) {
  // Without a registration the 13 postal cells are still added, empty, so the row keeps the
  // header's width.
  const auto registration = lookup.registration(fbid).value_or(RegistrationFields{});
  for (const std::string& field : postalFields())
    row.push_back(fieldOf(registration, field));
  return row;
}

// The finishers with their postal registration, as CSV for the post. The one way personal
// fields leave the server, so every export is recorded.
HttpResponse exportFinishers(AdminContext& ctx) {
  auto tx = ctx.storage.begin(TxMode::Write);
  rankFinishers(ctx, *tx);
  Prizes prizes(*tx);
  PlayerLookup lookup(*tx);
  std::vector<std::vector<std::string>> rows = {{"rank", "fbid", "finished"}};
  rows.front().insert(rows.front().end(), postalFields().begin(), postalFields().end());
  for (const Finisher& f : prizes.finishers()) {
    rows.push_back(
        postalRow({std::to_string(f.rank), f.fbid, thaiTimeText(f.finishedMs)}, lookup, f.fbid));
    // Marked in the same transaction as the audit entry, so an export that fails before the commit
    // leaves neither.
    prizes.mark(f.fbid, PrizeStep::Exported, ctx.nowMs);
  }
  const std::size_t count = rows.size() - 1;
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "finishers exported",
                    "finishers: " + std::to_string(count));
  tx->commit();
  return csvDownload(rows, "finishers", ctx.nowMs);
}

// The first N finishers of each gender and age group, besides the overall order.
struct CategoryTable {
  // PrizeCategory::who holds positions in this vector, so the two travel together and its order
  // has to stay as it was when the categories were made.
  std::vector<Finisher> finishers;
  std::vector<PrizeCategory> categories;
};

CategoryTable categoriesOf(AdminContext& ctx, Transaction& tx) {
  const auto it = ctx.query.find("n");
  long n = 3;
  if (it != ctx.query.end()) {
    char* end = nullptr;
    n = std::strtol(it->second.c_str(), &end, 10);
    // strtol stops at the first character it can't read, so "5x" leaves end at the x. A number too
    // big for long becomes LONG_MAX or LONG_MIN and fails the range test.
    if (it->second.empty() || *end != '\0' || n < 1 || n > 100) {
      throw AdminBadRequest("\"n\" is from 1 to 100");
    }
  }
  rankFinishers(ctx, tx);
  CategoryTable table{Prizes(tx).finishers(), {}};
  PlayerLookup lookup(tx);
  std::vector<CategoryEntrant> entrants;
  for (const Finisher& f : table.finishers) {
    // Each finisher yields exactly one entrant, even without a registration, because the indexes
    // prizeCategories returns must also fit table.finishers.
    const auto registration = lookup.registration(f.fbid).value_or(RegistrationFields{});
    entrants.push_back(
        {f.fbid, fieldOf(registration, "gender"), fieldOf(registration, "birthday")});
  }
  // Takes the first four characters of the date as the year, counted in Thai time: at 18:00 UTC on
  // 31 December it is already next year there.
  const int year = std::stoi(thaiDateText(thaiDay(ctx.nowMs)).substr(0, 4));
  table.categories = prizeCategories(entrants, static_cast<std::size_t>(n), year);
  return table;
}

HttpResponse categories(AdminContext& ctx) {
  auto tx = ctx.storage.begin(TxMode::Write);
  const CategoryTable table = categoriesOf(ctx, *tx);
  tx->commit();
  json out = json::array();
  for (const PrizeCategory& c : table.categories) {
    json who = json::array();
    // The place counts within the category and the rank across all finishers, so the first in an
    // age group may have place 1 and rank 12.
    for (std::size_t i = 0; i < c.who.size(); ++i) {
      const Finisher& f = table.finishers[c.who[i]];
      who.push_back({{"place", i + 1},
                     {"rank", f.rank},
                     {"fbid", f.fbid},
                     {"finished", thaiTimeText(f.finishedMs)}});
    }
    out.push_back({{"name", c.name}, {"finishers", who}});
  }
  return adminJson({{"categories", out}});
}

HttpResponse exportCategories(AdminContext& ctx) {
  auto tx = ctx.storage.begin(TxMode::Write);
  const CategoryTable table = categoriesOf(ctx, *tx);
  PlayerLookup lookup(*tx);
  std::vector<std::vector<std::string>> rows = {{"category", "place", "rank", "fbid", "finished"}};
  rows.front().insert(rows.front().end(), postalFields().begin(), postalFields().end());
  for (const PrizeCategory& c : table.categories) {
    for (std::size_t i = 0; i < c.who.size(); ++i) {
      const Finisher& f = table.finishers[c.who[i]];
      // A finisher among the first of both a gender and an age group gets two rows, so the audited
      // count is of rows, not people. No prize is marked as exported here.
      rows.push_back(postalRow({c.name, std::to_string(i + 1), std::to_string(f.rank), f.fbid,
                                thaiTimeText(f.finishedMs)},
                               lookup, f.fbid));
    }
  }
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "prize categories exported",
                    "rows: " + std::to_string(rows.size() - 1));
  tx->commit();
  return csvDownload(rows, "prize-categories", ctx.nowMs);
}

HttpResponse markPrize(AdminContext& ctx) {
  // Exported isn't offered here; exportFinishers sets that step itself.
  static const std::map<std::string, PrizeStep> steps = {{"sent", PrizeStep::Sent},
                                                         {"received", PrizeStep::Received},
                                                         {"undo", PrizeStep::Undo},
                                                         {"resolved", PrizeStep::Resolved}};
  const std::string fbid = ctx.bodyText("fbid"), step = ctx.bodyText("step");
  const auto it = steps.find(step);
  if (it == steps.end()) throw AdminBadRequest("step is sent, received, undo or resolved");
  auto tx = ctx.storage.begin(TxMode::Write);
  // The call both checks the step and carries it out. The error returns leave before the commit,
  // so neither history nor audit gets an entry.
  switch (Prizes(*tx).mark(fbid, it->second, ctx.nowMs)) {
    case PrizeMark::NoFinisher:
      return adminError(404, "no finisher with that id");
    case PrizeMark::OutOfOrder:
      return adminError(409, step == "received" ? "not sent yet, or already received"
                             : step == "sent"   ? "already marked sent"
                             : step == "undo"   ? "nothing to undo"
                                                : "no changed rank to resolve");
    case PrizeMark::Done:
      break;
  }
  // The same words go to the player's history and to the audit: step "sent" reads "prize marked
  // sent".
  const std::string what = step == "undo"       ? "prize mark undone"
                           : step == "resolved" ? "rank change resolved"
                                                : "prize marked " + step;
  PlayerLookup(*tx).addChange(fbid, ctx.nowMs, ctx.operatorName, what);
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, what, fbid);
  tx->commit();
  return adminJson({{"done", true}});
}

// The audit a page at a time, newest first, filtered by a text; `before` pages on.
HttpResponse audit(AdminContext& ctx) {
  constexpr int kPage = 100;
  std::optional<std::int64_t> before;
  if (auto it = ctx.query.find("before"); it != ctx.query.end()) {
    try {
      before = std::stoll(it->second);
    } catch (const std::exception&) {
      throw AdminBadRequest("\"before\" is an entry's number");
    }
  }
  const auto it = ctx.query.find("q");
  const std::string text = it == ctx.query.end() ? "" : it->second;
  auto tx = ctx.storage.begin(TxMode::Read);
  json out = json::array();
  // One entry beyond the page is fetched to learn whether more follow, which saves a count. With
  // 101 entries, 100 are shown and "more" is the id of the hundredth, the value to send as
  // "before"; with exactly 100 the key is left out.
  const auto entries = AuditLog(*tx).page(before, text, kPage + 1);
  for (std::size_t i = 0; i < entries.size() && i < kPage; ++i) {
    const AuditEntry& e = entries[i];
    out.push_back({{"id", e.id},
                   {"operator", e.operatorName},
                   {"at", thaiTimeText(e.atMs)},
                   {"action", e.action},
                   {"detail", e.detail}});
  }
  json reply = {{"entries", out}};
  if (entries.size() > kPage) reply["more"] = entries[kPage - 1].id;
  return adminJson(reply);
}

}  // namespace

std::vector<AdminEndpoint> prizeAdminEndpoints() {
  return {
      {"GET", "/admin/api/prizes", prizes},
      {"POST", "/admin/api/prizes/export", exportFinishers},
      {"GET", "/admin/api/prizes/categories", categories},
      {"POST", "/admin/api/prizes/categories/export", exportCategories},
      {"POST", "/admin/api/prizes/mark", markPrize},
      {"GET", "/admin/api/audit", audit},
  };
}

}  // namespace lumora::server
