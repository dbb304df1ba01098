/*
 * Turns a section of a content into the rows the game would send, so that an operator can read
 * them before publishing. gameAnswers picks the section, builds its rows from the parsed content
 * and wraps them with table(); a section it has no case for gives nothing.
 */
#include "admin/content_answers.hpp"

#include <cstdio>

#include "game/friend_help.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// A toolid of 0 means the prize is coins. A tool the content does not have is shown by its id.
std::string prizeText(const Content& content, const Prize& p) {
  if (p.toolid == 0) return std::to_string(p.num) + " coins";
  const Tool* tool = content.tool(p.toolid);
  return std::to_string(p.num) + " × " + (tool ? tool->name : std::to_string(p.toolid));
}

json table(const char* endpoint, json columns, json rows) {
  return {{"endpoint", endpoint}, {"columns", std::move(columns)}, {"rows", std::move(rows)}};
}

}  // namespace

std::optional<json> gameAnswers(const Content& content, const std::string& section) {
  // An array from the start, so a section without entries gives [] and not null.
  json rows = json::array();
  if (section == "tools") {
    for (const Tool& t : content.tools())
      rows.push_back({t.id, static_cast<int>(t.kind), t.name, t.price, t.pic});
    return table("load-shop.php", {"toolid", "kind", "name", "price", "pic"}, rows);
  }
  if (section == "notices") {
    // As a friend named สมชาย would appear, with a count of 3 and the first tool.
    const std::string tool = content.tools().empty() ? "" : content.tools().front().name;
    for (const char* kind : {"1", "2", "3"})
      rows.push_back({kind, "สมชาย" + noticeMessage(content.notice(kind), tool, 3)});
    return table("notification.php", {"kind", "msg"}, rows);
  }
  if (section == "daily_prizes") {
    int day = 0;
    // Days count from 1, in the order the prizes are listed.
    for (const Prize& p : content.dailyPrizes())
      rows.push_back({++day, prizeText(content, p)});
    return table("load-daily.php", {"day of the series", "prize"}, rows);
  }
  if (section == "blink_prizes") {
    int total = 0;
    for (const Prize& p : content.blinkPrizes())
      total += p.weight;
    for (const Prize& p : content.blinkPrizes()) {
      char chance[16];
      // A weight is a share of the total: weights 1 and 3 give 25.0% and 75.0%. A total of 0 gives
      // 0.0% and avoids the division.
      std::snprintf(chance, sizeof chance, "%.1f%%", total ? 100.0 * p.weight / total : 0.0);
      rows.push_back({prizeText(content, p), chance});
    }
    return table("send-blink.php", {"prize", "chance"}, rows);
  }
  return std::nullopt;
}

}  // namespace lumora::server
