#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumora::daily {

// Today's present: gold coins when the tool id is "" or "0", else `num` of the tool.
struct Present {
  std::string toolid;
  long num = 0;
  std::string pic;

  bool coins() const { return toolid.empty() || toolid == "0"; }
};

// One prize of the series as its slot shows it; the count is shown as the server wrote it.
struct PrizeSlot {
  std::string toolid;
  std::string name;
  std::string num;
  std::string pic;
};

inline constexpr std::size_t kSlots = 5;

struct DailyPrize {
  std::optional<Present> present;  // only when this load granted it
  int ticks = 0;                   // slots 1 to `ticks` carry a tick
  std::array<std::optional<PrizeSlot>, kSlots> prize;
};

// load-daily.php. Nothing when the status says the present was granted but the present cannot
// be read, since it could not be credited; a slot the reply lacks stays empty, and a `daily`
// that is not a whole number from 1 to 5 ticks none.
std::optional<DailyPrize> decodeDaily(const nlohmann::json& reply);

}  // namespace lumora::daily
