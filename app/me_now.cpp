/*
 * Decodes the fields of "me" separately, so an unreadable one leaves the others usable.
 */
#include "app/me_now.hpp"

#include "app/inventory.hpp"
#include "app/json_value.hpp"

namespace lumora {

MeNow decodeMeNow(const nlohmann::json& reply) {
  MeNow now;
  if (!reply.is_object()) return now;
  const auto me = reply.find("me");
  if (me == reply.end() || !me->is_object()) return now;
  now.coin = wholeAt(*me, "coin");
  if (const auto tool = me->find("tool"); tool != me->end() && tool->is_array())
    now.tool = toolsFromReply(*tool);
  // A JSON true passes too, as textAt gives it as a word; other texts leave daily unset.
  if (const auto daily = textAt(*me, "daily"); daily == "true" || daily == "false")
    now.daily = daily;
  return now;
}

}  // namespace lumora
