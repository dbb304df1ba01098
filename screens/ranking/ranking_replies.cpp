/*
 * Turns the server's ranking reply into a Ranking, putting an empty string where a text is absent.
 */
#include "screens/ranking/ranking_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::ranking {

std::optional<Ranking> decodeRanking(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto me = reply.find("me");
  if (me == reply.end() || !me->is_object()) return std::nullopt;
  Ranking out;
  out.num = textAt(*me, "num").value_or("");
  const auto rank = reply.find("rank");
  if (rank == reply.end() || !rank->is_array()) return out;
  for (const auto& entry : *rank) {
    // Entries that are not objects are dropped without a gap, so those after them move up a row on
    // the screen.
    if (!entry.is_object()) continue;
    out.rank.push_back(
        {textAt(entry, "friendid").value_or(""), textAt(entry, "name").value_or("")});
  }
  return out;
}

}  // namespace lumora::ranking
