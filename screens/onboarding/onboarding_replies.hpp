#pragma once

#include <nlohmann/json.hpp>

namespace lumora::onboarding {

// register.php, create-character.php and send-zone.php answer with their status alone: true
// when the server stored what was sent. Anything else, an incomplete reply included, is a
// refusal that changes nothing.
bool decodeStored(const nlohmann::json& reply);

}  // namespace lumora::onboarding
