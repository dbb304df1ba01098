/*
 * Validates the reply's frame before its records, so a bad frame rejects the whole page while a
 * bad record costs only itself.
 */
#include "screens/donation/donate_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::donation {

namespace {
constexpr std::size_t kPageSize = 3;
}  // namespace

std::optional<DonatePage> decodeDonatePage(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto tools = reply.find("tool");
  const auto pageall = wholeAt(reply, "pageall");
  const auto donateall = numberAt(reply, "donateall");
  if (tools == reply.end() || !tools->is_array() || !pageall || !donateall) return std::nullopt;
  DonatePage page{{}, *pageall, *donateall};
  for (const auto& record : *tools) {
    // The limit counts kept records, not records read: of five records whose second has no
    // picture, the first, third and fourth are kept and the fifth is not looked at.
    if (page.tool.size() == kPageSize) break;
    if (!record.is_object()) continue;
    const auto toolid = textAt(record, "toolid");
    const auto pic = textAt(record, "pic");
    if (!toolid || toolid->empty() || !pic) continue;
    page.tool.push_back(
        {*toolid, textAt(record, "name").value_or(""), numberAt(record, "num").value_or(0), *pic});
  }
  return page;
}

}  // namespace lumora::donation
