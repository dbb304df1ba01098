/*
 * Turns the two bag replies into typed values for the panel. One unreadable record among the first
 * four voids the whole page, while a missing name or picture only becomes an empty string.
 */
#include "panels/run/bag_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::bag {

namespace {
constexpr std::size_t kSlots = 4;
}  // namespace

std::optional<BagPage> decodeBagPage(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto pageall = wholeAt(reply, "pageall");
  const auto list = reply.find("tool");
  if (!pageall || list == reply.end() || !list->is_array()) return std::nullopt;
  BagPage page{{}, *pageall};
  for (const nlohmann::json& record : *list) {
    // Tested before the record is read, so even a malformed fifth record cannot void the page.
    if (page.tools.size() == kSlots) break;
    if (!record.is_object()) return std::nullopt;
    const auto toolid = textAt(record, "toolid");
    const auto num = wholeAt(record, "num");
    if (!toolid || !num) return std::nullopt;
    page.tools.push_back(
        {*toolid, textAt(record, "name").value_or(""), *num, textAt(record, "pic").value_or("")});
  }
  return page;
}

std::optional<ItemUse> decodeItemUse(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  // An empty ItemUse means refused, which callers must tell apart from nullopt, an unreadable
  // reply.
  if (!isTrueAt(reply, "status")) return ItemUse{};
  const auto speed = numberAt(reply, "speed");
  if (!speed) return std::nullopt;
  return ItemUse{speed};
}

}  // namespace lumora::bag
