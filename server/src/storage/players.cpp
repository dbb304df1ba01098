/*
 * Loads and stores players, their runs, coins and tools, and finds a run's place in the finishing
 * order. Changes that need a condition put it into the UPDATE itself, and the affected row or the
 * RETURNING value tells whether it held. That answer decides what the caller is told and whether
 * recordChange() adds a history entry through PlayerLookup. The history calls use the same
 * transaction as the change. A run is placed by finishing time and then by seq, with finish_due
 * standing in until finished_at is set.
 */
#include "storage/players.hpp"

#include <limits>
#include <string>

#include "storage/player_lookup.hpp"

namespace lumora::server {

namespace {

// The columns a Player is read from, in the order playerOf() reads them.
constexpr std::string_view playerColumns =
    "SELECT seq, fbid, COALESCE(fbfirstname, ''), registered_at, chaid, zoneid, coins, sound, "
    "daily_day, daily_count, run_started_at, run_updated_at, water, kilometer, stretch, "
    "stretch_km, "
    "boost_kmh, boost_hours, blink_hours, blink_seq, finished_at, donated, finish_rank FROM "
    "players ";

std::optional<int> optionalInt(const Row& r, std::size_t i) {
  if (r.isNull(i)) return std::nullopt;
  return static_cast<int>(r.integer(i));
}

std::optional<std::int64_t> optionalInt64(const Row& r, std::size_t i) {
  if (r.isNull(i)) return std::nullopt;
  return r.integer(i);
}

// An empty optional is bound as SQL NULL, which clears the column instead of storing 0.
Value orNull(const std::optional<std::int64_t>& v) {
  return v ? Value(*v) : Value(nullptr);
}

// Columns are read by position, so a column added in the middle of playerColumns shifts every
// index after it. Only those read through optionalInt(), optionalInt64() or isNull() are checked
// for NULL here.
Player playerOf(const Row& r) {
  Player p;
  p.seq = r.integer(0);
  p.fbid = r.text(1);
  p.fbfirstname = r.text(2);
  p.registered = !r.isNull(3);
  p.chaid = optionalInt(r, 4);
  p.zoneid = optionalInt(r, 5);
  p.coins = r.integer(6);
  p.sound = r.text(7);
  p.dailyDay = r.integer(8);
  p.dailyCount = r.integer(9);
  p.runStartedAt = optionalInt64(r, 10);
  p.runUpdatedAt = optionalInt64(r, 11);
  p.run.water = r.real(12);
  p.run.kilometer = r.real(13);
  p.run.stretch = static_cast<int>(r.integer(14));
  p.run.stretchKm = r.real(15);
  p.run.boostKmh = static_cast<int>(r.integer(16));
  p.run.boostHours = r.real(17);
  p.run.blinkHours = r.real(18);
  p.blinkSeq = r.integer(19);
  p.run.finishedAtMs = optionalInt64(r, 20);
  p.donated = r.integer(21);
  p.finishRank = optionalInt64(r, 22);
  return p;
}

}  // namespace

std::optional<Player> Players::find(const std::string& fbid) {
  auto row = tx_.queryOne(std::string(playerColumns) + "WHERE fbid = ?", {fbid});
  if (!row) return std::nullopt;
  return playerOf(*row);
}

// A row can exist before registration, so finding the id is not enough.
bool Players::plays(const std::string& fbid) {
  return tx_.queryOne("SELECT 1 FROM players WHERE fbid = ? AND registered_at IS NOT NULL", {fbid})
      .has_value();
}

// Entries written from this class carry "game" as their author.
void Players::recordChange(const std::string& fbid, std::int64_t atMs, const std::string& what) {
  PlayerLookup(tx_).addChange(fbid, atMs, "game", what);
}

bool Players::any() {
  return tx_.queryOne("SELECT 1 FROM players LIMIT 1").has_value();
}

// Overwrites the run's columns from `p`, so `p` has to hold the current state: an empty
// finishedAtMs, for example, writes NULL to finished_at. Zone, run start, coins and donations are
// not written here.
void Players::saveRun(const Player& p, std::optional<std::int64_t> finishDue) {
  // A finished run is ordered by finished_at alone; finish_due is for runs still going.
  if (p.run.finishedAtMs) {
    finishDue.reset();
    // This has to run before the full update below, which sets finished_at as well. It matches a
    // row only while finished_at is still NULL, so saving a finished run again adds no second
    // history entry.
    if (tx_.execute("UPDATE players SET finished_at = ? WHERE fbid = ? AND finished_at IS NULL",
                    {*p.run.finishedAtMs, p.fbid}) == 1)
      recordChange(p.fbid, *p.run.finishedAtMs, "finished the run");
  }
  tx_.execute(
      "UPDATE players SET run_updated_at = ?, water = ?, kilometer = ?, stretch = ?, "
      "stretch_km = ?, boost_kmh = ?, boost_hours = ?, blink_hours = ?, blink_seq = ?, "
      "finished_at = ?, finish_due = ? WHERE fbid = ?",
      {orNull(p.runUpdatedAt), p.run.water, p.run.kilometer,
       static_cast<std::int64_t>(p.run.stretch), p.run.stretchKm,
       static_cast<std::int64_t>(p.run.boostKmh), p.run.boostHours, p.run.blinkHours, p.blinkSeq,
       orNull(p.run.finishedAtMs), orNull(finishDue), p.fbid});
}

bool Players::registerPlayer(const std::string& fbid, const RegistrationForm& form,
                             std::int64_t nowMs) {
  // The columns in the order of registrationFields(), which binds them.
  std::vector<Value> values = {fbid, nowMs, nowMs};
  // A field missing from the form is stored as an empty text. The bound values follow the id and
  // the two times, so registrationFields() must keep the order of the INSERT's columns from fbname
  // to code3.
  for (const FormField& field : registrationFields()) {
    const auto it = form.find(field.key);
    values.emplace_back(it == form.end() ? std::string() : it->second);
  }
  // One statement covers three cases. An unknown id gets a new row; a row without a registration
  // takes the form and keeps its created_at; a registered one fails the final WHERE, so no row is
  // touched and the answer is false.
  const bool stored =
      tx_.execute(
          "INSERT INTO players (fbid, created_at, registered_at, fbname, fbfirstname, "
          "firstname, lastname, gender, work, birthday, email, phone, number, moo, village, "
          "building, soi, road, tambon, amphoe, province, postcode, code1, code2, code3) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
          "ON CONFLICT (fbid) DO UPDATE SET registered_at = excluded.registered_at, "
          "fbname = excluded.fbname, fbfirstname = excluded.fbfirstname, "
          "firstname = excluded.firstname, lastname = excluded.lastname, "
          "gender = excluded.gender, work = excluded.work, birthday = excluded.birthday, "
          "email = excluded.email, phone = excluded.phone, number = excluded.number, "
          "moo = excluded.moo, village = excluded.village, building = excluded.building, "
          "soi = excluded.soi, road = excluded.road, tambon = excluded.tambon, "
          "amphoe = excluded.amphoe, province = excluded.province, "
          "postcode = excluded.postcode, code1 = excluded.code1, code2 = excluded.code2, "
          "code3 = excluded.code3 WHERE players.registered_at IS NULL",
          values) == 1;
  if (stored) recordChange(fbid, nowMs, "registered");
  return stored;
}

void Players::setCharacter(const std::string& fbid, int chaid, std::int64_t nowMs) {
  const auto id = static_cast<std::int64_t>(chaid);
  // NULL <> ? is not true in SQL, so a player without a runner needs the separate IS NULL test.
  // Choosing the same runner again touches no row and leaves no history entry.
  if (tx_.execute("UPDATE players SET chaid = ? WHERE fbid = ? AND (chaid IS NULL OR chaid <> ?)",
                  {id, fbid, id}) == 1)
    recordChange(fbid, nowMs, "runner " + std::to_string(chaid));
}

// Stores zone and start first, then leaves the rest of the run to saveRun().
void Players::saveRunStart(const Player& p, std::optional<std::int64_t> finishDue) {
  const Value zone = p.zoneid ? Value(static_cast<std::int64_t>(*p.zoneid)) : Value(nullptr);
  // The zone is a change of the player's record when it is another one; the run starts then.
  const bool newZone =
      p.zoneid && tx_.execute(
                      "UPDATE players SET zoneid = ?, run_started_at = ? WHERE fbid = ? "
                      "AND (zoneid IS NULL OR zoneid <> ?)",
                      {zone, orNull(p.runStartedAt), p.fbid, zone}) == 1;
  // The first update matches only when the zone differs. Going from zone 2 to zone 3 records "zone
  // 3"; starting again in zone 3 matches nothing and takes the other branch.
  if (newZone) {
    // The entry is dated by the run's start, or by its last update if there is no start, or by 0
    // if there is neither.
    recordChange(p.fbid, p.runStartedAt.value_or(p.runUpdatedAt.value_or(0)),
                 "zone " + std::to_string(*p.zoneid));
  } else {
    // The start still has to be stored when the zone is the same, and this branch also clears the
    // zone when `p` has none.
    tx_.execute("UPDATE players SET zoneid = ?, run_started_at = ? WHERE fbid = ?",
                {zone, orNull(p.runStartedAt), p.fbid});
  }
  saveRun(p, finishDue);
}

// A positive delta gives coins and a negative one takes them; 0 returns without touching the
// database.
void Players::addCoins(const std::string& fbid, std::int64_t delta, std::int64_t nowMs) {
  if (delta == 0) return;
  // The check and the addition are one statement. With 3 coins and a delta of -5 the sum would be
  // -2, so no row matches and the code below sets the coins to 0, recording "coins 3 -> 0".
  if (const auto row = tx_.queryOne("UPDATE players SET coins = coins + ? WHERE fbid = ? AND "
                                    "coins + ? >= 0 RETURNING coins",
                                    {delta, fbid, delta})) {
    // RETURNING gives the amount after the change, so the amount before is found by subtracting
    // the delta: 15 after a delta of 5 records "coins 10 -> 15".
    const std::int64_t now = row->integer(0);
    recordChange(fbid, nowMs,
                 "coins " + std::to_string(now - delta) + " -> " + std::to_string(now));
    return;
  }
  // Taking more than the player has leaves none.
  const auto before = tx_.queryOne("SELECT coins FROM players WHERE fbid = ?", {fbid});
  // The first update also finds no row for an unknown player. That case and a player already at 0
  // end here with no history entry.
  if (!before || before->integer(0) == 0) return;
  tx_.execute("UPDATE players SET coins = 0 WHERE fbid = ?", {fbid});
  recordChange(fbid, nowMs, "coins " + std::to_string(before->integer(0)) + " -> 0");
}

// An unknown player and one with too few coins both answer false. With 10 coins, spending 4
// returns 6 and records "coins 10 -> 6".
bool Players::spendCoins(const std::string& fbid, std::int64_t coins, std::int64_t nowMs) {
  const auto row = tx_.queryOne(
      "UPDATE players SET coins = coins - ? WHERE fbid = ? AND coins >= ? "
      "RETURNING coins",
      {coins, fbid, coins});
  if (!row) return false;
  const std::int64_t now = row->integer(0);
  // Spending 0 succeeds for a player who has a row, but it is no change worth an entry.
  if (coins != 0)
    recordChange(fbid, nowMs,
                 "coins " + std::to_string(now + coins) + " -> " + std::to_string(now));
  return true;
}

// takeTool() leaves a row at 0 when the last one is used, so such rows are filtered out here.
std::vector<HeldTool> Players::tools(const std::string& fbid) {
  std::vector<HeldTool> out;
  for (const Row& r :
       tx_.query("SELECT toolid, num FROM player_tools WHERE fbid = ? AND num > 0 ORDER BY toolid",
                 {fbid})) {
    out.push_back({static_cast<int>(r.integer(0)), r.integer(1)});
  }
  return out;
}

std::int64_t Players::held(const std::string& fbid, int toolid) {
  const auto row = tx_.queryOne("SELECT num FROM player_tools WHERE fbid = ? AND toolid = ?",
                                {fbid, static_cast<std::int64_t>(toolid)});
  return row ? row->integer(0) : 0;
}

// Callers pass both amounts, and equal ones, as after adding 0, leave no entry.
void Players::recordToolChange(const std::string& fbid, int toolid, std::int64_t before,
                               std::int64_t after, std::int64_t nowMs) {
  if (before == after) return;
  recordChange(fbid, nowMs,
               "tool " + std::to_string(toolid) + ": " + std::to_string(before) + " -> " +
                   std::to_string(after));
}

// The first tool of a kind inserts a row and later ones add to it. RETURNING gives the new total
// in both cases, so total minus `num` is the amount before: 0 for a new row, 3 when adding 2 makes
// 5.
void Players::addTool(const std::string& fbid, int toolid, std::int64_t num, std::int64_t nowMs) {
  const auto row = tx_.queryOne(
      "INSERT INTO player_tools (fbid, toolid, num) VALUES (?, ?, ?) "
      "ON CONFLICT (fbid, toolid) DO UPDATE SET num = player_tools.num + excluded.num "
      "RETURNING num",
      {fbid, static_cast<std::int64_t>(toolid), num});
  if (row) recordToolChange(fbid, toolid, row->integer(0) - num, row->integer(0), nowMs);
}

// The amount is tested in the same UPDATE that takes it, so a shortage matches no row and changes
// nothing. The earlier amount for the history is the remainder plus `num`.
bool Players::takeTool(const std::string& fbid, int toolid, std::int64_t num, std::int64_t nowMs) {
  const auto row = tx_.queryOne(
      "UPDATE player_tools SET num = num - ? WHERE fbid = ? AND toolid = ? AND num >= ? "
      "RETURNING num",
      {num, fbid, static_cast<std::int64_t>(toolid), num});
  if (!row) return false;
  recordToolChange(fbid, toolid, row->integer(0) + num, row->integer(0), nowMs);
  return true;
}

// Only the total is raised: no coins are taken and no history entry is written here.
void Players::addDonated(const std::string& fbid, std::int64_t num) {
  tx_.execute("UPDATE players SET donated = donated + ? WHERE fbid = ?", {num, fbid});
}

// The stored day has to be earlier than `day`, which allows one record a day. With day 10 stored,
// day 10 or 9 answers false and 11 is stored. An unknown player also answers false.
bool Players::recordDaily(const std::string& fbid, std::int64_t day, std::int64_t count) {
  return tx_.execute(
             "UPDATE players SET daily_day = ?, daily_count = ? WHERE fbid = ? AND daily_day < ?",
             {day, count, fbid, day}) == 1;
}

// Both walk the finishing order's index: one step back to the last ranked run, then the runs
// after it, which are few once the runs before them have been ranked.
std::optional<RankedRun> Players::lastRankedBefore(std::int64_t atMs, std::int64_t seq) {
  // A place in the order is the pair of time and seq. For atMs 1000 and seq 7, a run at 1000 with
  // seq 5 comes before it, and one at 1000 with seq 9 does not. A row with neither time gives NULL
  // and fails the comparisons.
  const auto row = tx_.queryOne(
      "SELECT COALESCE(finished_at, finish_due), seq, finish_rank FROM players "
      "WHERE finish_rank IS NOT NULL AND COALESCE(finished_at, finish_due) <= ? AND "
      "(COALESCE(finished_at, finish_due) < ? OR seq < ?) "
      "ORDER BY COALESCE(finished_at, finish_due) DESC, seq DESC LIMIT 1",
      {atMs, atMs, seq});
  if (!row) return std::nullopt;
  return RankedRun{row->integer(0), row->integer(1), row->integer(2)};
}

// Both ends are left out of the count. Between a ranked run at 1000 with seq 5 and a run at 2000
// with seq 8, a run at 1000 with seq 6 counts, as does one at 2000 with seq 7, but not the two end
// runs themselves.
std::int64_t Players::finishingBetween(const std::optional<RankedRun>& after, std::int64_t atMs,
                                       std::int64_t seq) {
  constexpr auto first = std::numeric_limits<std::int64_t>::min();
  // Without a ranked run to start from, the smallest integer serves as the lower end, so every run
  // with a time before the upper end is counted.
  const std::int64_t fromMs = after ? after->finishedAtMs : first;
  const std::int64_t fromSeq = after ? after->seq : first;
  const auto row = tx_.queryOne(
      "SELECT COUNT(*) FROM players WHERE COALESCE(finished_at, finish_due) >= ? AND "
      "COALESCE(finished_at, finish_due) <= ? AND "
      "(COALESCE(finished_at, finish_due) > ? OR seq > ?) AND "
      "(COALESCE(finished_at, finish_due) < ? OR seq < ?)",
      {fromMs, atMs, fromMs, fromSeq, atMs, seq});
  return row ? row->integer(0) : 0;
}

// A player who already has a rank matches no row, so calling this again changes nothing.
void Players::setFinishRank(const std::string& fbid, std::int64_t rank) {
  tx_.execute("UPDATE players SET finish_rank = ? WHERE fbid = ? AND finish_rank IS NULL",
              {rank, fbid});
}

std::vector<Player> Players::runningThatMayFinishBy(int zoneid, double routeKm, double kmPerMs,
                                                    std::int64_t byMs) {
  return mayFinishBy("", zoneid, routeKm, kmPerMs, byMs);
}

// The extra condition keeps its trailing space because mayFinishBy() joins another AND directly
// after it.
std::vector<Player> Players::undueThatMayFinishBy(int zoneid, double routeKm, double kmPerMs,
                                                  std::int64_t byMs) {
  return mayFinishBy("AND finish_due IS NULL ", zoneid, routeKm, kmPerMs, byMs);
}

// `also` becomes part of the SQL text itself, so it has to be a fixed condition such as the two
// passed above, never a value from outside.
std::vector<Player> Players::mayFinishBy(std::string_view also, int zoneid, double routeKm,
                                         double kmPerMs, std::int64_t byMs) {
  std::vector<Player> out;
  // Projects each run from its last update at the given speed. At 90 km, updated 1,000,000 ms
  // before byMs, with 0.00001 km per ms, it may have gone 10 km more and so qualifies for a route
  // of 100 km. The 1e-6 km taken off the route keeps a run whose sum misses the end only by
  // floating-point rounding. The rows are candidates, and nothing is marked as finished here.
  for (const Row& r : tx_.query(
           std::string(playerColumns) +
               "WHERE zoneid = ? AND registered_at IS NOT NULL AND run_started_at IS NOT NULL "
               "AND finished_at IS NULL " +
               std::string(also) +
               "AND run_updated_at IS NOT NULL AND run_updated_at < ? "
               "AND kilometer + (? - run_updated_at) * ? >= ? ORDER BY seq",
           {static_cast<std::int64_t>(zoneid), byMs, byMs, kmPerMs, routeKm - 1e-6})) {
    out.push_back(playerOf(r));
  }
  return out;
}

}  // namespace lumora::server
