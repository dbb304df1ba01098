/*
 * Answers three operator requests about players: a filtered, sorted page of them as JSON, the same
 * selection as a CSV download, and a correction of one player's registration. Query text passes
 * through small parsers that return nothing for a missing parameter and throw AdminBadRequest for
 * a malformed one; filterOf and orderOf turn the results into what Participants is asked for.
 * Listing runs in a read transaction. The export and the correction open a write one, because they
 * add audit entries, and commit what they wrote before answering.
 */
#include <cmath>
#include <limits>
#include <map>

#include "admin/admin_context.hpp"
#include "admin/thai_time.hpp"
#include "game/registration.hpp"
#include "storage/audit_log.hpp"
#include "storage/participants.hpp"
#include "storage/player_lookup.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

constexpr std::int64_t kPageSize = 50, kLargestPage = 200;

// An empty value counts as missing, so a filter box left blank ("zone=") leaves that filter off
// instead of failing as a bad number.
std::optional<std::string> param(const AdminContext& ctx, const char* key) {
  const auto it = ctx.query.find(key);
  if (it == ctx.query.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

std::optional<std::int64_t> wholeParam(const AdminContext& ctx, const char* key) {
  const auto text = param(ctx, key);
  if (!text) return std::nullopt;
  std::size_t used = 0;
  std::int64_t value = 0;
  try {
    // stoll throws for text without a number and for a number beyond 64 bits; both end as used =
    // 0. It also stops quietly at the first character it can't use, so "12abc" gives used = 2
    // against a size of 5 and is refused below.
    value = std::stoll(*text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text->size()) {
    throw AdminBadRequest("\"" + std::string(key) + "\" must be a whole number");
  }
  return value;
}

std::optional<bool> yesNoParam(const AdminContext& ctx, const char* key) {
  const auto text = param(ctx, key);
  if (!text) return std::nullopt;
  if (*text == "yes") return true;
  if (*text == "no") return false;
  throw AdminBadRequest("\"" + std::string(key) + "\" is yes or no");
}

// A day in Thailand (2027-03-01): its first moment, or with `after` the first of the next day.
std::optional<std::int64_t> dayParam(const AdminContext& ctx, const char* key, bool after) {
  const auto text = param(ctx, key);
  if (!text) return std::nullopt;
  const auto at = parseTimestamp(*text + "T00:00:00+07:00");
  if (!at) throw AdminBadRequest("\"" + std::string(key) + "\" is a day, like 2027-03-01");
  // Thailand keeps no daylight saving time, so a day is 86,400,000 ms long. For
  // registeredTo=2027-03-01 the bound is the first moment of 2027-03-02, which leaves the whole
  // named day before it.
  return after ? *at + 86'400'000 : *at;
}

ParticipantFilter filterOf(const AdminContext& ctx, const Content& content) {
  ParticipantFilter f;
  if (auto zone = wholeParam(ctx, "zone")) {
    if (!content.zone(static_cast<int>(*zone))) throw AdminBadRequest("no such zone");
    f.zoneid = static_cast<int>(*zone);
  }
  f.registered = yesNoParam(ctx, "registered");
  f.finished = yesNoParam(ctx, "finished");
  if (auto province = wholeParam(ctx, "province")) {
    const Province* p = content.province(static_cast<int>(*province));
    const Zone* zone = p ? content.zone(p->zone) : nullptr;
    if (!zone) throw AdminBadRequest("no such province");
    // A player's position is a stretch, an index into the zone's route, so the province is turned
    // into its index: in a route of 11, 14, 17, province 14 gives reachedStretch 1.
    for (std::size_t i = 0; i < zone->route.size(); ++i)
      if (zone->route[i] == p->id) f.reachedStretch = static_cast<int>(i);
    f.reachedZone = zone->id;
  }
  f.minCoins = wholeParam(ctx, "coinsMin");
  f.maxCoins = wholeParam(ctx, "coinsMax");
  f.minDonated = wholeParam(ctx, "donatedMin");
  f.maxDonated = wholeParam(ctx, "donatedMax");
  f.registeredFrom = dayParam(ctx, "registeredFrom", false);
  f.registeredUntil = dayParam(ctx, "registeredTo", true);
  f.finishedFrom = dayParam(ctx, "finishedFrom", false);
  f.finishedUntil = dayParam(ctx, "finishedTo", true);
  f.text = param(ctx, "q").value_or("");
  if (f.text.size() > 100) throw AdminBadRequest("search for at most 100 characters");
  return f;
}

ParticipantOrder orderOf(const AdminContext& ctx) {
  static const std::map<std::string, ParticipantOrder> orders = {
      {"joined", ParticipantOrder::Joined},         {"zone", ParticipantOrder::Zone},
      {"registered", ParticipantOrder::Registered}, {"finished", ParticipantOrder::Finished},
      {"province", ParticipantOrder::Province},     {"coins", ParticipantOrder::Coins},
      {"donated", ParticipantOrder::Donated},       {"kilometer", ParticipantOrder::Distance}};
  const auto it = orders.find(param(ctx, "sort").value_or("joined"));
  if (it == orders.end()) throw AdminBadRequest("no such column to sort by");
  return it->second;
}

bool descending(const AdminContext& ctx) {
  const std::string dir = param(ctx, "dir").value_or("asc");
  if (dir != "asc" && dir != "desc") throw AdminBadRequest("\"dir\" is asc or desc");
  return dir == "desc";
}

struct Shown {
  std::string zone, province;
};

Shown shownOf(const Participant& p, const Content& content) {
  const Zone* zone = p.zoneid ? content.zone(*p.zoneid) : nullptr;
  // The early return also protects the size() - 1 below, which would wrap round to a huge number
  // on an empty route.
  if (!zone || zone->route.empty()) return {"", ""};
  // The stretch is held inside the route: with 4 provinces a stretch of 4 gives index 3, and -1
  // gives 0. The max has to come before the cast, since a negative number cast to size_t would be
  // huge and land on the last province.
  const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(p.stretch, 0)),
                                        zone->route.size() - 1);
  const Province* province = content.province(zone->route[at]);
  return {zone->name, province ? province->name : ""};
}

std::string ms(const std::optional<std::int64_t>& at) {
  return at ? thaiTimeText(*at) : "";
}

HttpResponse list(AdminContext& ctx) {
  const auto content = ctx.content.current();
  const ParticipantFilter filter = filterOf(ctx, *content);
  // A page below 1 is raised to 1, whereas a size out of range is refused.
  const std::int64_t page = std::max<std::int64_t>(1, wholeParam(ctx, "page").value_or(1));
  const std::int64_t size = wholeParam(ctx, "size").value_or(kPageSize);
  if (size < 1 || size > kLargestPage) throw AdminBadRequest("\"size\" is from 1 to 200");
  auto tx = ctx.storage.begin(TxMode::Read);
  Participants participants(*tx);
  const std::int64_t total = participants.count(filter);
  json rows = json::array();
  // Page 3 at size 50 skips (3 - 1) * 50 = 100 players. Kilometers are cut down to one decimal,
  // not rounded, so 41.97 shows as 41.9 and nobody appears to have gone farther than they have.
  for (const Participant& p :
       participants.page(filter, orderOf(ctx), descending(ctx), (page - 1) * size, size)) {
    const Shown shown = shownOf(p, *content);
    rows.push_back({{"fbid", p.fbid},
                    {"name", p.name},
                    {"zone", shown.zone},
                    {"registered", ms(p.registeredMs)},
                    {"finished", ms(p.finishedMs)},
                    {"province", shown.province},
                    {"coins", p.coins},
                    {"donated", p.donated},
                    {"kilometer", std::floor(p.kilometer * 10) / 10}});
  }
  json zones = json::array();
  for (const auto& [id, zone] : content->zones())
    zones.push_back({{"id", id}, {"name", zone.name}});
  // The page count is a division rounded up: 101 players at size 50 make (101 + 49) / 50 = 3
  // pages. An empty result still has one page.
  return adminJson({{"total", total},
                    {"zones", zones},
                    {"page", page},
                    {"pages", std::max<std::int64_t>(1, (total + size - 1) / size)},
                    {"rows", rows}});
}

// The filtered list as CSV: it names players, so every export is recorded with its filter.
HttpResponse exportList(AdminContext& ctx) {
  const auto content = ctx.content.current();
  const ParticipantFilter filter = filterOf(ctx, *content);
  auto tx = ctx.storage.begin(TxMode::Write);
  std::vector<std::vector<std::string>> rows = {{"fbid", "name", "zone", "registered", "finished",
                                                 "province", "coins", "donated", "kilometer"}};
  char km[32];
  // Starts at 0 with no practical limit, so the file holds the whole selection whatever "page" or
  // "size" the query carries.
  for (const Participant& p : Participants(*tx).page(filter, orderOf(ctx), descending(ctx), 0,
                                                     std::numeric_limits<std::int64_t>::max())) {
    const Shown shown = shownOf(p, *content);
    // Floored before printing because %.1f alone would round 41.97 up to 42.0; this keeps the file
    // equal to the list.
    std::snprintf(km, sizeof km, "%.1f", std::floor(p.kilometer * 10) / 10);
    rows.push_back({p.fbid, p.name, shown.zone, ms(p.registeredMs), ms(p.finishedMs),
                    shown.province, std::to_string(p.coins), std::to_string(p.donated), km});
  }
  std::string detail = "participants: " + std::to_string(rows.size() - 1);
  // Goes through the raw query, so sort and dir are recorded along with the filters.
  for (const auto& [key, value] : ctx.query)
    detail.append("; ").append(key).append("=").append(value);
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "participants exported", detail);
  // Committed before the file is built: if the commit throws, no names go out.
  tx->commit();
  return csvDownload(rows, "participants", ctx.nowMs);
}

// Corrects a player's registration (a wrong postal address, most often), checked as register.php
// checks it, and recorded with each field before and after.
HttpResponse editRegistration(AdminContext& ctx) {
  const std::string fbid = ctx.bodyText("fbid");
  if (!ctx.body.contains("fields") || !ctx.body["fields"].is_object()) {
    throw AdminBadRequest("\"fields\" holds the fields to change");
  }
  auto tx = ctx.storage.begin(TxMode::Write);
  PlayerLookup lookup(*tx);
  const auto before = lookup.registration(fbid);
  if (!before) return adminError(404, "no such player");
  // A working copy of the stored values: it tells which field names are accepted and supplies the
  // old value for the record.
  RegistrationForm form(before->begin(), before->end());
  RegistrationFields changed;
  std::string detail = fbid;
  for (const auto& [key, value] : ctx.body["fields"].items()) {
    if (!form.count(key)) throw AdminBadRequest("\"" + key + "\" is not a registration field");
    if (!value.is_string()) throw AdminBadRequest("\"" + key + "\" must be text");
    const std::string next = value.get<std::string>();
    // A field sent with its stored value is neither checked, written nor recorded, so a form may
    // send back all its fields.
    if (form[key] == next) continue;
    detail.append("; ").append(key).append(": \"").append(form[key]).append("\" -> \"");
    detail.append(next).append("\"");
    form[key] = next;
    changed.emplace_back(key, next);
  }
  // Only the changed fields are checked: a registration stored before today's rules may hold
  // what they would now refuse, and correcting the address must not wait on it.
  RegistrationForm check;
  // Unchanged fields get fillers in place of their stored values. Correcting only the postcode,
  // say, checks the new postcode beside a birthday of 2000-01-01, an empty gender and "x"
  // elsewhere.
  for (const FormField& field : registrationFields())
    check[field.key] = std::string(field.key) == "birthday" ? "2000-01-01"
                       : std::string(field.key) == "gender" ? ""
                                                            : "x";
  for (const auto& [key, value] : changed)
    check[key] = value;
  if (auto fault = registrationFault(check)) return adminJson({{"error", *fault}}, 422);
  // No write has happened up to here, so this return and the ones above leave nothing to commit.
  if (changed.empty()) return adminJson({{"changed", 0}});
  lookup.updateRegistration(fbid, changed);
  std::string what = "registration corrected:";
  for (const auto& [key, value] : changed)
    what.append(" ").append(key);
  // The player's history names just the fields; the old and new values go into the audit entry.
  lookup.addChange(fbid, ctx.nowMs, ctx.operatorName, what);
  AuditLog(*tx).add(ctx.operatorName, ctx.nowMs, "registration edited", detail);
  tx->commit();
  return adminJson({{"changed", changed.size()}});
}

}  // namespace

std::vector<AdminEndpoint> participantAdminEndpoints() {
  return {
      {"GET", "/admin/api/participants", list},
      {"POST", "/admin/api/participants/export", exportList},
      {"POST", "/admin/api/player/registration", editRegistration},
  };
}

}  // namespace lumora::server
