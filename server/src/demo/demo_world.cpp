#include "demo/demo_world.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/registration.hpp"
#include "storage/campaign_state.hpp"
#include "storage/friends.hpp"
#include "storage/players.hpp"
#include "storage/stand_in_world.hpp"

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

// Registers the player with a filled-in form and sets up the run as far as it has come.
void addPlayer(Transaction& tx, const DemoAccount& a, const DemoRun& r, const GameContext& game,
               std::int64_t now) {
  const std::int64_t day = 24LL * 3600 * 1000;
  const std::string last = a.name.substr(a.name.find(' ') + 1);
  const RegistrationForm form = {{"fbname", a.name},
                                 {"fbfirstname", a.firstName},
                                 {"firstname", a.firstName},
                                 {"lastname", last},
                                 {"email", a.id + "@example.com"},
                                 {"work", "พนักงานบริษัท"},
                                 {"birthday", "01/01/1990"},
                                 {"phone", "0812345678"},
                                 {"number", "99"},
                                 {"moo", "1"},
                                 {"road", "สุขุมวิท"},
                                 {"tambon", "คลองเตย"},
                                 {"amphoe", "คลองเตย"},
                                 {"province", "กรุงเทพมหานคร"},
                                 {"postcode", "10110"}};
  Players players(tx);
  players.registerPlayer(a.id, form, now - 6 * day);
  if (r.coins) players.addCoins(a.id, r.coins, now - 6 * day);
  if (r.chaid) players.setCharacter(a.id, *r.chaid, now - 6 * day);

  const Zone* zone = r.zone ? game.content.zone(*r.zone) : nullptr;
  if (!zone) return;
  Player p;
  p.fbid = a.id;
  p.zoneid = r.zone;
  p.runStartedAt = now - 5 * day;
  p.runUpdatedAt = now;
  p.run.water = r.water;
  p.run.blinkHours = r.id == user(1) ? game.settings.blink_every_hours - 2.0 : 1.0;
  const auto stretches = static_cast<int>(zone->stretchKm.size());
  p.run.stretch = r.finished ? stretches : r.stretch;
  for (int i = 0; i < p.run.stretch && i < stretches; ++i) {
    p.run.kilometer += zone->stretchKm[static_cast<std::size_t>(i)];
  }
  if (r.finished) {
    p.run.stretchKm = zone->stretchKm.back();
    p.run.finishedAtMs = now - day;
  } else {
    p.run.stretchKm = zone->stretchKm[static_cast<std::size_t>(p.run.stretch)] * r.share;
    p.run.kilometer += p.run.stretchKm;
  }
  // Stored without its finishing moment, as runs from before it was kept: the ranks count them
  // all the same.
  players.saveRunStart(p, std::nullopt);
}

// Seeds through `tx` when the database is empty; answers whether it did.
bool seedInto(Transaction& tx, const GameContext& game) {
  StandInWorld world(tx);
  Players players(tx);
  if (!world.empty() || players.any()) return false;
  const std::int64_t now = game.clock.nowMs();

  for (const DemoAccount& a : accounts()) {
    world.addAccount({a.id, a.name, a.firstName, a.id + "@example.com"});
    if (a.likesPage) world.addLike(a.id, game.facebook.pageId, now);
  }
  auto befriend = [&](int a, int b) { world.befriend(user(a), user(b)); };
  for (int n = 3; n <= 17; ++n)
    befriend(1, n);
  for (int n : {3, 5, 7})
    befriend(2, n);
  befriend(3, 4);
  befriend(5, 6);
  befriend(7, 8);
  befriend(9, 10);

  for (const DemoRun& r : runs()) {
    for (const DemoAccount& a : accounts()) {
      if (a.id == r.id) addPlayer(tx, a, r, game, now);
    }
  }
  // The default player holds a few tools, and has already sent water to one friend today.
  for (auto [toolid, num] : {std::pair{1, 2}, std::pair{3, 1}, std::pair{9, 1}}) {
    if (game.content.tool(toolid)) players.addTool(user(1), toolid, num, now);
  }
  // A few players have given tools to the campaign already.
  CampaignState campaign(tx);
  for (auto [n, num] : {std::pair{4, 6}, std::pair{8, 3}, std::pair{10, 12}}) {
    players.addDonated(user(n), num);
    campaign.addDonated(user(n), num);
  }
  Friends(tx).recordWaterSent(user(1), user(3), thaiDay(now));
  return true;
}

}  // namespace

bool seedDemoWorld(Storage& storage, const GameContext& game) {
  // Two servers that start at once on one empty database both try; the one PostgreSQL makes run
  // again finds the world the other seeded.
  return inTransaction(storage, TxMode::Write, [&](Transaction& tx) { return seedInto(tx, game); });
}

}  // namespace lumora::server
