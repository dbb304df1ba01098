/*
 * Reduces an onboarding reply to whether its status is true.
 */
#include "screens/onboarding/onboarding_replies.hpp"

#include "app/json_value.hpp"

namespace lumora::onboarding {

bool decodeStored(const nlohmann::json& reply) {
  return isTrueAt(reply, "status");
}

}  // namespace lumora::onboarding
