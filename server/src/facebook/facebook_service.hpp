#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// The Facebook service the game server trusts for identities and friend lists: its own stand-in
// offline, the Graph API (or another stand-in) online.
class FacebookService {
 public:
  virtual ~FacebookService() = default;
  // The user the token belongs to, or nothing when the token is unknown or expired.
  virtual std::optional<std::string> userForToken(Transaction& tx, const std::string& token,
                                                  std::int64_t nowMs) = 0;
  // The user's friends' ids, or nothing when the service could not be asked.
  virtual std::optional<std::vector<std::string>> friendsOf(Transaction& tx,
                                                            const std::string& token,
                                                            const std::string& userId) = 0;
};

}  // namespace lumora::server
