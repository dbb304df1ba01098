#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumora::panel {

// The reply of send-quiz.php and share-success.php: whether coins were granted, and how many.
struct Reward {
  bool granted = false;
  long coin = 0;
};
// A refusal decodes as not granted; "true" without a readable coin count gives nothing, like a
// failed transfer.
std::optional<Reward> decodeReward(const nlohmann::json& reply);

// The plain-text reply of share.php: the share was recorded when its first token is "Y".
bool decodeShareRecorded(std::string_view body);

}  // namespace lumora::panel
