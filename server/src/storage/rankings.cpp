/*
 * Answers a player's place and the top of a ranking for registered players. A place comes from the
 * RankingBoard when the transaction offers one and from a COUNT otherwise, and both paths have to
 * break ties alike: value, then registration, then seq. The top is read from the database in
 * either case.
 */
#include "storage/rankings.hpp"

#include "storage/ranking_board.hpp"

namespace lumora::server {

namespace {

// The ranked column of each type. Only these fixed names reach the SQL text; every value is
// bound.
const char* columnOf(RankingType type) {
  switch (type) {
    case RankingType::Distance:
      return "kilometer";
    case RankingType::Coins:
      return "coins";
    case RankingType::Donated:
      return "donated";
  }
  return "kilometer";
}

}  // namespace

// The value comes from the Player passed in, not from the stored row, so progress not yet written
// counts. In the SQL an unregistered player's registered_at is NULL, which makes the tie
// comparisons fail and leaves only higher values, as on the board.
std::int64_t Rankings::ahead(RankingType type, const Player& player) {
  const double value = rankedValue(player, type);
  if (const RankingBoard* board = tx_.rankingBoard()) return board->ahead(type, player.seq, value);
  const std::string c = columnOf(type);
  const std::string sql =
      "SELECT COUNT(*) FROM players me, players o WHERE me.fbid = ? "
      "AND o.registered_at IS NOT NULL AND o.fbid <> me.fbid AND (o." +
      c + " > ? OR (o." + c +
      " = ? AND (o.registered_at < me.registered_at OR "
      "(o.registered_at = me.registered_at AND o.seq < me.seq))))";
  auto row = tx_.queryOne(sql, {player.fbid, value, value});
  return row ? row->integer(0) : 0;
}

std::vector<Ranked> Rankings::top(RankingType type, std::int64_t limit) {
  const std::string c = columnOf(type);
  // An empty fbname is treated like a missing one and falls back to fbfirstname, then to empty
  // text, so the name is never NULL.
  const std::string sql =
      "SELECT fbid, COALESCE(NULLIF(fbname, ''), fbfirstname, '') FROM players "
      "WHERE registered_at IS NOT NULL ORDER BY " +
      c + " DESC, registered_at, seq LIMIT ?";
  std::vector<Ranked> out;
  for (const Row& r : tx_.query(sql, {limit}))
    out.push_back({r.text(0), r.text(1)});
  return out;
}

}  // namespace lumora::server
