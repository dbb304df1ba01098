// Fills a demo database with many players, written through the storage layer as the endpoints
// write them, so that bench/server-scaling.sh can measure each endpoint against an empty
// database. Half of the players have finished their run (all before the demo world's finisher,
// who stays the last to finish); the others are on their way, spread along the route and last
// seen at any time over the past days. Each has a handful of friends who play and a stand-in
// token; the finished ones have the ranks the server stored as their runs finished.
//
//   bench_seed DB_FILE [PLAYERS]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "facebook/token_crypto.hpp"
#include "game/finish_rank.hpp"
#include "game/player.hpp"
#include "server.hpp"
#include "storage/friends.hpp"
#include "storage/players.hpp"
#include "storage/stand_in_tokens.hpp"

namespace {

using namespace lumora::server;

constexpr std::int64_t hourMs = 3600LL * 1000;
constexpr std::int64_t dayMs = 24 * hourMs;
constexpr int friendsEach = 10;
constexpr std::int64_t perTransaction = 5'000;

std::string seededId(std::int64_t n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "3%014lld", static_cast<long long>(n));
  return buffer;
}

RegistrationForm formOf(const std::string& fbid) {
  RegistrationForm form;
  for (const FormField& field : registrationFields())
    form.emplace(field.key, std::string(field.required ? 1 : 0, 'x'));
  form["fbfirstname"] = fbid.substr(9);
  form["email"] = fbid + "@example.com";
  form["birthday"] = "1990-01-01";
  return form;
}

// A run `share` of the way along the zone's route, finished `finishedAgoMs` before now when
// that is given.
Player runOf(Player p, const Zone& zone, double share, std::int64_t nowMs,
             std::optional<std::int64_t> finishedAgoMs, std::int64_t updatedAgoMs) {
  const auto& stretches = zone.stretchKm;
  p.runStartedAt = nowMs - 20 * dayMs;
  if (finishedAgoMs) {
    for (double km : stretches)
      p.run.kilometer += km;
    p.run.stretch = static_cast<int>(stretches.size()) - 1;
    p.run.stretchKm = stretches.back();
    p.run.finishedAtMs = nowMs - *finishedAgoMs;
    p.runUpdatedAt = p.run.finishedAtMs;
    return p;
  }
  double total = 0;
  for (double km : stretches)
    total += km;
  double left = total * share;
  p.run.stretch = 0;
  while (p.run.stretch + 1 < static_cast<int>(stretches.size()) &&
         left >= stretches[static_cast<std::size_t>(p.run.stretch)]) {
    left -= stretches[static_cast<std::size_t>(p.run.stretch)];
    p.run.kilometer += stretches[static_cast<std::size_t>(p.run.stretch)];
    ++p.run.stretch;
  }
  p.run.stretchKm = left;
  p.run.kilometer += left;
  p.run.water = 40 + static_cast<double>(p.seq % 60);
  p.runUpdatedAt = nowMs - updatedAgoMs;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dbFile;
  std::int64_t count = 100'000;
  CLI::App cli("Fills a demo world's database with many more players for the benchmarks.",
               "bench_seed");
  cli.add_option("DB_FILE", dbFile, "the SQLite database to fill")->required();
  cli.add_option("PLAYERS", count, "how many players to add")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help is a success; any fault of the line ends with status 2, as the game's does.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  ServerOptions options;
  options.dbPath = dbFile;
  options.demo = true;
  options.standIn = true;
  Server s(std::move(options), Content::load(LUMORA_CONTENT_FILE));
  const GameContext& game = s.game();
  const std::int64_t now = game.clock.nowMs();
  const std::int64_t today = thaiDay(now);
  std::vector<int> zoneIds;
  for (const auto& [id, zone] : game.content.zones())
    zoneIds.push_back(id);

  for (std::int64_t from = 0; from < count; from += perTransaction) {
    auto tx = s.storage().begin(TxMode::Write);
    Players players(*tx);
    Friends friends(*tx);
    StandInTokens tokens(*tx);
    for (std::int64_t n = from; n < std::min(count, from + perTransaction); ++n) {
      const std::string fbid = seededId(n);
      players.registerPlayer(fbid, formOf(fbid), now - 30 * dayMs);
      players.setCharacter(fbid, static_cast<int>(1 + n % 11), now - 30 * dayMs);
      Player p = *players.find(fbid);
      const int zoneid = zoneIds[static_cast<std::size_t>(n) % zoneIds.size()];
      p.zoneid = zoneid;
      const bool finished = n % 2 == 0;
      // Finished between two and ten days ago, before the demo world's finisher (one day ago).
      const auto finishedAgo =
          finished ? std::optional<std::int64_t>(2 * dayMs + (n * 7919) % (8 * dayMs))
                   : std::nullopt;
      const double share = static_cast<double>((n * 37) % 97) / 100.0;
      const std::int64_t updatedAgo = (n * 104729) % (3 * dayMs);
      const Player run = runOf(p, *game.content.zone(zoneid), share, now, finishedAgo, updatedAgo);
      players.saveRunStart(run, finishMoment(run, *game.content.zone(zoneid), game.settings));
      players.addCoins(fbid, (n * 31) % 5000, now - 30 * dayMs);
      if (n % 3 == 0)
        players.addTool(fbid, 1 + static_cast<int>(n % 3), 1 + n % 4, now - 30 * dayMs);
      std::vector<std::string> ids;
      for (int f = 1; f <= friendsEach; ++f)
        ids.push_back(seededId((n + f * 97) % count));
      friends.replace(fbid, ids, today);
      tokens.add(tokenDigest("LUMseed" + std::to_string(n)), fbid, now + 30 * dayMs);
    }
    tx->commit();
  }
  {
    // The seeded runs finished while their players played, so their ranks were stored then.
    auto tx = s.storage().begin(TxMode::Write);
    tx->execute(
        "UPDATE players SET finish_rank = ranked.rank FROM (SELECT fbid, ROW_NUMBER() OVER "
        "(ORDER BY finished_at, seq) AS rank FROM players WHERE finished_at IS NOT NULL) AS ranked "
        "WHERE players.fbid = ranked.fbid AND players.finish_rank IS NULL");
    tx->commit();
  }
  std::cout << "seeded " << count << " players into " << dbFile << "\n";
  return 0;
}
