/*
 * Changes the rules' numbers by name through one table that pairs each name with a pointer to its
 * Settings member. Both set() and names() read that table, so a member can be reached by name only
 * if it has a row there. The pointer's type, double or int, picks how the text is parsed and which
 * range it must meet.
 */
#include "game/settings.hpp"

#include <charconv>
#include <variant>

namespace lumora::server {

namespace {

using Field = std::variant<double Settings::*, int Settings::*>;

struct Entry {
  std::string_view name;
  Field field;
};

const std::vector<Entry>& entries() {
  // Built once, on the first call; names() answers in the order of these rows.
  static const std::vector<Entry> table = {
      {"time_scale", &Settings::time_scale},
      {"water_drain_per_hour", &Settings::water_drain_per_hour},
      {"running_share", &Settings::running_share},
      {"blink_every_hours", &Settings::blink_every_hours},
      {"checkin_coins", &Settings::checkin_coins},
      {"quiz_coins", &Settings::quiz_coins},
      {"share_coins", &Settings::share_coins},
      {"mission_coins", &Settings::mission_coins},
      {"invite_coins", &Settings::invite_coins},
      {"invites_per_day", &Settings::invites_per_day},
      {"water_send_coins", &Settings::water_send_coins},
      {"water_gift", &Settings::water_gift},
      {"tool_send_coins", &Settings::tool_send_coins},
      {"obj", &Settings::obj},
      {"token_days", &Settings::token_days},
      {"token_check_cache_seconds", &Settings::token_check_cache_seconds},
      {"token_refusal_cache_seconds", &Settings::token_refusal_cache_seconds},
      {"rate_limit_burst", &Settings::rate_limit_burst},
      {"rate_limit_per_second", &Settings::rate_limit_per_second},
  };
  return table;
}

}  // namespace

std::optional<std::string> Settings::set(std::string_view name, std::string_view value) {
  for (const Entry& e : entries()) {
    if (e.name != name) continue;
    if (auto p = std::get_if<double Settings::*>(&e.field)) {
      double v = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // Parsing stops at the first character that does not fit, so comparing the end refuses
      // trailing text such as "2.5x". Zero is refused here, while the int settings below accept
      // it.
      if (ec != std::errc() || end != value.data() + value.size() || v <= 0) {
        return "setting " + std::string(name) + " needs a positive number";
      }
      // Written only after the checks, so a refused value leaves the old one in place.
      this->*(*p) = v;
    } else {
      int v = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // "1.5" stops at the point and is refused, and a number too large for an int sets ec.
      if (ec != std::errc() || end != value.data() + value.size() || v < 0) {
        return "setting " + std::string(name) + " needs a whole number of 0 or more";
      }
      this->*(std::get<int Settings::*>(e.field)) = v;
    }
    return std::nullopt;
  }
  return "unknown setting " + std::string(name);
}

std::vector<std::string> Settings::names() {
  std::vector<std::string> out;
  for (const Entry& e : entries())
    out.emplace_back(e.name);
  return out;
}

}  // namespace lumora::server
