/*
 * Decodes the shop's two replies, a page of tools and the outcome of a purchase, into plain values
 * that the panel can use without touching JSON.
 */
#include "panels/run/shop_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::shop {

namespace {
constexpr std::size_t kSlots = 4;
}  // namespace

std::optional<ShopPage> decodeShopPage(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto pageall = wholeAt(reply, "pageall");
  const auto list = reply.find("tool");
  if (!pageall || list == reply.end() || !list->is_array()) return std::nullopt;
  ShopPage page{{}, *pageall};
  for (const nlohmann::json& record : *list) {
    // Tested before the record is read, so a malformed fifth record does not spoil the page.
    if (page.tools.size() == kSlots) break;
    if (!record.is_object()) return std::nullopt;
    const auto toolid = textAt(record, "toolid");
    const auto price = wholeAt(record, "price");
    // One bad record rejects the whole page, while a missing name or picture merely becomes empty
    // text.
    if (!toolid || !price) return std::nullopt;
    page.tools.push_back({*toolid, textAt(record, "name").value_or(""),
                          textAt(record, "price").value_or(""), *price,
                          textAt(record, "pic").value_or("")});
  }
  return page;
}

bool decodeBought(const nlohmann::json& reply) {
  return reply.is_object() && isTrueAt(reply, "status");
}

}  // namespace lumora::shop
