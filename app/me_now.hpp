#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records.hpp"

namespace lumora {

// What the game server says the player's record holds now, from the object "me" that our
// server adds to every reply that changes coins or tools. A field is there only where the reply
// gave it readably; a reply without "me" (a server that sends only what the game reads) gives
// nothing, and the game keeps its own arithmetic.
struct MeNow {
  std::optional<long> coin;
  std::optional<std::vector<ToolEntry>> tool;
  std::optional<std::string> daily;
};

MeNow decodeMeNow(const nlohmann::json& reply);

}  // namespace lumora
