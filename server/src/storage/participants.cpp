/*
 * Counts the players that match a filter and reads one ordered page of them from the players
 * table. Both queries get their WHERE clause from whereOf(), which extends the SQL text and the
 * list of bound values together, so the same filter means the same conditions in each. The
 * placeholders are matched by position, so whatever adds a ? to the text has to add its value at
 * the same point in the list. page() then puts its ordering, limit and offset after the filter's
 * part.
 */
#include "storage/participants.hpp"

#include "storage/like_pattern.hpp"

namespace lumora::server {

namespace {

// Only these fixed texts reach the SQL; every value is bound.
std::string whereOf(const ParticipantFilter& f, std::vector<Value>& values) {
  // The condition that always holds lets each later one start with AND, and leaves valid SQL when
  // the filter is empty.
  std::string sql = " WHERE 1 = 1";
  // Each clause passed here holds exactly one placeholder for its one value.
  const auto add = [&](const char* clause, Value v) {
    sql += clause;
    values.push_back(std::move(v));
  };
  if (f.zoneid) add(" AND zoneid = ?", std::int64_t{*f.zoneid});
  // Unset adds no condition, while a stored false asks for the players without a registration
  // time.
  if (f.registered)
    sql += *f.registered ? " AND registered_at IS NOT NULL" : " AND registered_at IS NULL";
  if (f.finished) sql += *f.finished ? " AND finished_at IS NOT NULL" : " AND finished_at IS NULL";
  // A stretch is compared only within its own zone, so either half without the other is ignored.
  // With zoneid 2 and reachedZone 3 both zone conditions stay, and no row matches.
  if (f.reachedZone && f.reachedStretch) {
    add(" AND zoneid = ?", std::int64_t{*f.reachedZone});
    add(" AND stretch >= ?", std::int64_t{*f.reachedStretch});
  }
  if (f.minCoins) add(" AND coins >= ?", *f.minCoins);
  if (f.maxCoins) add(" AND coins <= ?", *f.maxCoins);
  if (f.minDonated) add(" AND donated >= ?", *f.minDonated);
  if (f.maxDonated) add(" AND donated <= ?", *f.maxDonated);
  // A NULL time fails these comparisons, so any bound on registration or finishing also leaves out
  // the players who have not got that far.
  if (f.registeredFrom) add(" AND registered_at >= ?", *f.registeredFrom);
  if (f.registeredUntil) add(" AND registered_at < ?", *f.registeredUntil);
  if (f.finishedFrom) add(" AND finished_at >= ?", *f.finishedFrom);
  if (f.finishedUntil) add(" AND finished_at < ?", *f.finishedUntil);
  // The clause has three placeholders: the pattern for the full name and for fbname, then the
  // plain text, which must equal the whole fbid.
  if (!f.text.empty()) {
    const std::string like = containsPattern(f.text);
    sql +=
        " AND (LOWER(COALESCE(firstname, '') || ' ' || COALESCE(lastname, '')) LIKE ? "
        "ESCAPE '\\' OR LOWER(COALESCE(fbname, '')) LIKE ? ESCAPE '\\' OR fbid = ?)";
    values.insert(values.end(), {like, like, f.text});
  }
  return sql;
}

// Times and zones that are NULL sort as 0, so those players come first in ascending order. The
// return after the switch answers for a value outside the enum.
const char* orderColumn(ParticipantOrder order) {
  switch (order) {
    case ParticipantOrder::Joined:
      return "seq";
    case ParticipantOrder::Zone:
      return "COALESCE(zoneid, 0)";
    case ParticipantOrder::Registered:
      return "COALESCE(registered_at, 0)";
    case ParticipantOrder::Finished:
      return "COALESCE(finished_at, 0)";
    case ParticipantOrder::Province:
      return "COALESCE(zoneid, 0), stretch";
    case ParticipantOrder::Coins:
      return "coins";
    case ParticipantOrder::Donated:
      return "donated";
    case ParticipantOrder::Distance:
      return "kilometer";
  }
  return "seq";
}

std::optional<std::int64_t> optionalAt(const Row& r, std::size_t i) {
  if (r.isNull(i)) return std::nullopt;
  return r.integer(i);
}

}  // namespace

std::int64_t Participants::count(const ParticipantFilter& filter) {
  std::vector<Value> values;
  const std::string where = whereOf(filter, values);
  auto row = tx_.queryOne("SELECT COUNT(*) FROM players" + where, values);
  return row ? row->integer(0) : 0;
}

std::vector<Participant> Participants::page(const ParticipantFilter& filter, ParticipantOrder order,
                                            bool descending, std::int64_t offset,
                                            std::int64_t limit) {
  std::vector<Value> values;
  const std::string where = whereOf(filter, values);
  std::string by = orderColumn(order);
  // The direction is put after the last column only. Descending by Province therefore has to
  // become "COALESCE(zoneid, 0) DESC, stretch DESC, seq".
  const std::string dir = descending ? " DESC" : "";
  // Each column of a two-column order takes the direction.
  if (order == ParticipantOrder::Province) by = "COALESCE(zoneid, 0)" + dir + ", stretch";
  // LIMIT and OFFSET stand last in the SQL, so their values follow the filter's, in that order.
  values.emplace_back(limit);
  values.emplace_back(offset);
  std::vector<Participant> out;
  for (const Row& r : tx_.query(
           "SELECT fbid, TRIM(COALESCE(firstname, '') || ' ' || COALESCE(lastname, '')), "
           "COALESCE(fbname, ''), zoneid, registered_at, finished_at, stretch, coins, donated, "
           "kilometer FROM players" +
               where + " ORDER BY " + by + dir + ", seq LIMIT ? OFFSET ?",
           values)) {
    Participant p;
    p.fbid = r.text(0);
    // The SQL trims the joined name, so a player with neither part gives an empty text and is
    // shown by fbname.
    p.name = r.text(1).empty() ? r.text(2) : r.text(1);
    if (!r.isNull(3)) p.zoneid = static_cast<int>(r.integer(3));
    p.registeredMs = optionalAt(r, 4);
    p.finishedMs = optionalAt(r, 5);
    p.stretch = r.isNull(6) ? 0 : static_cast<int>(r.integer(6));
    p.coins = r.integer(7);
    p.donated = r.integer(8);
    p.kilometer = r.isNull(9) ? 0 : r.real(9);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace lumora::server
