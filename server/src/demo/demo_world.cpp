/*
 * Fills an empty database with fixed accounts, page likes, friendships, players at different
 * points of their runs, held tools, donations and one sent water. Everything is written in a
 * single write transaction, which first counts the existing users and players to decide whether to
 * seed at all. Two static tables drive it, one of accounts and one of runs, and an equal id ties a
 * run to its account. Player rows go in before the donation updates, and the campaign total is
 * summed after those.
 */
#include "demo/demo_world.hpp"

#include <optional>
#include <string>
#include <vector>

namespace lumora::server {

namespace {

// Becomes a row in fb_users; it gets a player row as well only when a DemoRun carries the same id.
struct DemoAccount {
  std::string id;
  std::string name;
  std::string firstName;
  // False leaves the account without a row in fb_likes, as for accounts 6 and 12.
  bool likesPage = true;
};

// How far one demo player has come; no zone means registered without a character.
struct DemoRun {
  std::string id;
  std::optional<int> chaid;
  std::optional<int> zone;
  // Index into the zone's stretchKm, and so also the number of stretches already completed. Unless
  // finished is set it must be below the size of that list, because insertPlayer reads the entry
  // at this index.
  int stretch = 0;
  double share = 0.5;  // of the current stretch
  double water = 80;
  std::int64_t coins = 0;
  // Overrides stretch and share: the run is placed at the end of its zone whatever they hold, as
  // for account 10, where both are 0.
  bool finished = false;
};

// Pads n to two digits behind a 13-character prefix, so 1 gives 100000000000001 and 17 gives
// 100000000000017. The min keeps the unsigned subtraction from wrapping when n has three digits or
// more.
std::string user(int n) {
  std::string digits = std::to_string(n);
  return "1000000000000" + std::string(2 - std::min<std::size_t>(2, digits.size()), '0') + digits;
}

const std::vector<DemoAccount>& accounts() {
  static const std::vector<DemoAccount> list = {
      {user(1), "สมชาย ใจดี", "สมชาย"},    {user(2), "มาลี ศรีสุข", "มาลี"},
      {user(3), "วิชัย ทองดี", "วิชัย"},       {user(4), "สุดา แก้วใส", "สุดา"},
      {user(5), "ประยุทธ์ มั่นคง", "ประยุทธ์"}, {user(6), "นภา ฟ้าใส", "นภา", false},
      {user(7), "อนันต์ รุ่งเรือง", "อนันต์"},   {user(8), "กมลา บุญมา", "กมลา"},
      {user(9), "ธีระ วงศ์ไทย", "ธีระ"},     {user(10), "พรทิพย์ สายทอง", "พรทิพย์"},
      {user(11), "สมศักดิ์ ชัยชนะ", "สมศักดิ์"}, {user(12), "จันทร์เพ็ญ ดวงดี", "จันทร์เพ็ญ", false},
      {user(13), "ณัฐพล ใจกล้า", "ณัฐพล"},   {user(14), "ปิยะนุช สุขใจ", "ปิยะนุช"},
      {user(15), "เอกชัย ยิ้มแย้ม", "เอกชัย"}, {user(16), "ศิริพร งามดี", "ศิริพร"},
      {user(17), "บุญเลิศ เพียรดี", "บุญเลิศ"},
  };
  return list;
}

// Accounts 2 and 15 to 17 have no entry and so never become players. Entries 13 and 14 have
// neither character nor zone, which makes them registered players without a run.
const std::vector<DemoRun>& runs() {
  static const std::vector<DemoRun> list = {
      {user(1), 3, 1, 3, 0.4, 60, 1500},       {user(3), 1, 1, 2, 0.7, 85, 800},
      {user(4), 5, 1, 6, 0.2, 30, 2300},       {user(5), 2, 2, 1, 0.5, 70, 400},
      {user(6), 7, 2, 8, 0.9, 55, 5200},       {user(7), 4, 3, 5, 0.1, 95, 1200},
      {user(8), 9, 3, 12, 0.6, 20, 3100},      {user(9), 6, 4, 2, 0.3, 65, 650},
      {user(10), 10, 4, 0, 0, 90, 9100, true}, {user(11), 8, 5, 3, 0.8, 45, 1800},
      {user(12), 11, 5, 9, 0.5, 75, 4400},     {user(13), std::nullopt, std::nullopt},
      {user(14), std::nullopt, std::nullopt},
  };
  return list;
}

// Turns a run's stretch and share into the distances the players table holds. Without a zone the
// distances stay 0 and the run's times are stored as null.
void insertPlayer(Transaction& tx, const DemoAccount& a, const DemoRun& r, const GameContext& game,
                  std::int64_t now) {
  const std::int64_t day = 24LL * 3600 * 1000;
  std::optional<std::int64_t> started, finishedAt;
  int stretch = r.stretch;
  double stretchKm = 0, km = 0;
  if (const Zone* zone = r.zone ? game.content.zone(*r.zone) : nullptr) {
    started = now - 5 * day;
    if (r.finished) stretch = static_cast<int>(zone->stretchKm.size());
    // Adds up the completed stretches; for a finished run that is the whole zone.
    for (int i = 0; i < stretch && i < static_cast<int>(zone->stretchKm.size()); ++i) {
      km += zone->stretchKm[static_cast<std::size_t>(i)];
    }
    if (r.finished) {
      stretchKm = zone->stretchKm.back();
      finishedAt = now - day;
    } else {
      // With stretches of 10, 20, 30 and 40 km, stretch 3 and share 0.4 give 16 km into the
      // current stretch and 60 + 16 = 76 km in total.
      stretchKm = zone->stretchKm[static_cast<std::size_t>(stretch)] * r.share;
      km += stretchKm;
    }
  }
  auto orNull = [](const std::optional<std::int64_t>& v) { return v ? Value(*v) : Value(nullptr); };
  auto intOrNull = [](const std::optional<int>& v) {
    return v ? Value(static_cast<std::int64_t>(*v)) : Value(nullptr);
  };
  const std::string first = a.firstName;
  // Takes what follows the first space. A name without a space would be used whole, since npos + 1
  // wraps to 0.
  const std::string last = a.name.substr(a.name.find(' ') + 1);
  tx.execute(
      "INSERT INTO players (fbid, created_at, registered_at, fbname, fbfirstname, firstname, "
      "lastname, "
      "gender, email, work, birthday, phone, number, moo, village, building, soi, road, tambon, "
      "amphoe, "
      "province, postcode, code1, code2, code3, chaid, zoneid, coins, run_started_at, "
      "run_updated_at, "
      "water, kilometer, stretch, stretch_km, blink_hours, finished_at) VALUES "
      "(?, ?, ?, ?, ?, ?, ?, '', ?, 'พนักงานบริษัท', '01/01/1990', '0812345678', '99', '1', '', '', "
      "'', 'สุขุมวิท', 'คลองเตย', 'คลองเตย', 'กรุงเทพมหานคร', '10110', '', '', '', ?, ?, ?, ?, ?, ?, "
      "?, ?, "
      "?, ?, ?)",
      {a.id, now - 6 * day, now - 6 * day, a.name, first, first, last, a.id + "@example.com",
       intOrNull(r.chaid), intOrNull(r.zone), r.coins, orNull(started),
       started ? Value(now) : Value(nullptr), r.water, km, static_cast<std::int64_t>(stretch),
       stretchKm, r.id == user(1) ? game.settings.blink_every_hours - 2.0 : 1.0,
       orNull(finishedAt)});
}

// Seeds through `tx` when the database is empty; answers whether it did.
bool seedInto(Transaction& tx, const GameContext& game) {
  // Both tables count, so a lone account without a player is enough to stop the seeding.
  auto users =
      tx.queryOne("SELECT (SELECT COUNT(*) FROM fb_users) + (SELECT COUNT(*) FROM players)");
  if (users && users->integer(0) > 0) return false;
  const std::int64_t now = game.clock.nowMs();

  for (const DemoAccount& a : accounts()) {
    tx.execute("INSERT INTO fb_users (id, name, first_name, email) VALUES (?, ?, ?, ?)",
               {a.id, a.name, a.firstName, a.id + "@example.com"});
    if (a.likesPage) {
      tx.execute("INSERT INTO fb_likes (user_id, page_id, created_at) VALUES (?, ?, ?)",
                 {a.id, game.facebook.pageId, now});
    }
  }
  // Friendship is stored as two rows, one in each direction, so either side finds the other by
  // user_id. A pair that already exists is skipped instead of failing the transaction.
  auto befriend = [&](int a, int b) {
    tx.execute(
        "INSERT INTO fb_friendships (user_id, friend_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
        {user(a), user(b)});
    tx.execute(
        "INSERT INTO fb_friendships (user_id, friend_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
        {user(b), user(a)});
  };
  for (int n = 3; n <= 17; ++n)
    befriend(1, n);
  for (int n : {3, 5, 7})
    befriend(2, n);
  befriend(3, 4);
  befriend(5, 6);
  befriend(7, 8);
  befriend(9, 10);

  // Matches runs to accounts by id; a run whose id is in no account would be dropped silently.
  for (const DemoRun& r : runs()) {
    for (const DemoAccount& a : accounts()) {
      if (a.id == r.id) insertPlayer(tx, a, r, game, now);
    }
  }
  // The default player holds a few tools, and has already sent water to one friend today.
  for (auto [toolid, num] : {std::pair{1, 2}, std::pair{3, 1}, std::pair{9, 1}}) {
    // A tool the loaded content does not have is left out, so the player never holds an unknown
    // id.
    if (game.content.tool(toolid)) {
      tx.execute("INSERT INTO player_tools (fbid, toolid, num) VALUES (?, ?, ?)",
                 {user(1), static_cast<std::int64_t>(toolid), static_cast<std::int64_t>(num)});
    }
  }
  // A few players have given tools to the campaign already.
  for (auto [n, num] : {std::pair{4, 6}, std::pair{8, 3}, std::pair{10, 12}}) {
    tx.execute("UPDATE players SET donated = ? WHERE fbid = ?",
               {static_cast<std::int64_t>(num), user(n)});
  }
  // Must follow the updates above, so that the total agrees with the players' own counts: 6 + 3 +
  // 12 = 21.
  tx.execute("UPDATE campaign SET donated = (SELECT SUM(donated) FROM players) WHERE id = 1");
  tx.execute("INSERT INTO water_sent (fbid, friend_id, day) VALUES (?, ?, ?)",
             {user(1), user(3), thaiDay(now)});
  return true;
}

}  // namespace

bool seedDemoWorld(Storage& storage, const GameContext& game) {
  // Two servers that start at once on one empty database both try; the one PostgreSQL makes run
  // again finds the world the other seeded.
  return inTransaction(storage, TxMode::Write, [&](Transaction& tx) { return seedInto(tx, game); });
}

}  // namespace lumora::server
