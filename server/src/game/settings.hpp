#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::server {

// Every number of the game's rules, with its default. Each can be changed by name
// (`--set name=value` on the command line).
struct Settings {
  double time_scale = 1.0;
  double water_drain_per_hour = 2.0;
  double running_share = 0.1;
  double blink_every_hours = 6.0;
  int checkin_coins = 100;
  int quiz_coins = 50;
  int share_coins = 50;
  int mission_coins = 300;
  int invite_coins = 1000;
  int invites_per_day = 10;
  int water_send_coins = 10;
  int water_gift = 10;
  int tool_send_coins = 20;
  int obj = 4;  // the shop's page size
  int token_days = 60;
  int token_check_cache_seconds = 3600;
  int token_refusal_cache_seconds = 60;
  // Requests a player may make at once, and how many a second after that; a burst of 0 is no
  // limit.
  int rate_limit_burst = 120;
  int rate_limit_per_second = 10;

  // Sets one value by name; answers an error sentence, or nothing when it was set.
  std::optional<std::string> set(std::string_view name, std::string_view value);
  static std::vector<std::string> names();
};

}  // namespace lumora::server
