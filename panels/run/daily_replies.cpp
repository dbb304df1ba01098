/*
 * Turns the daily reply into a DailyPrize, strict about the present and lenient about the rest.
 * Unusable ticks become 0, and an unusable prize entry leaves its slot empty.
 */
#include "panels/run/daily_replies.hpp"

#include <cmath>

#include "app/json_value.hpp"

namespace lumora::daily {

namespace {

std::optional<Present> presentOf(const nlohmann::json& reply) {
  const auto it = reply.find("present");
  if (it == reply.end() || !it->is_object()) return std::nullopt;
  const auto num = wholeAt(*it, "num");
  if (!num) return std::nullopt;
  return Present{textAt(*it, "toolid").value_or(""), *num, textAt(*it, "pic").value_or("")};
}

int ticksOf(const nlohmann::json& reply) {
  const auto daily = numberAt(reply, "daily");
  // With five slots, 3 gives three ticks, while 0, 2.5 and 6 give none.
  if (!daily || *daily != std::floor(*daily) || *daily < 1 || *daily > kSlots) return 0;
  return static_cast<int>(*daily);
}

}  // namespace

std::optional<DailyPrize> decodeDaily(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  DailyPrize out;
  if (isTrueAt(reply, "status")) {
    out.present = presentOf(reply);
    // The whole reply fails here; otherwise onDaily() would mark the prize as taken without
    // crediting it.
    if (!out.present) return std::nullopt;
  }
  out.ticks = ticksOf(reply);
  const auto prize = reply.find("prize");
  if (prize == reply.end() || !prize->is_object()) return out;
  for (std::size_t k = 0; k < kSlots; ++k) {
    // The keys are numbers from 1 as text, so "1" fills prize[0].
    const auto entry = prize->find(std::to_string(k + 1));
    if (entry == prize->end() || !entry->is_object()) continue;
    out.prize[k] =
        PrizeSlot{textAt(*entry, "toolid").value_or(""), textAt(*entry, "name").value_or(""),
                  textAt(*entry, "num").value_or(""), textAt(*entry, "pic").value_or("")};
  }
  return out;
}

}  // namespace lumora::daily
