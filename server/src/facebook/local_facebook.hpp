#pragma once

#include "facebook/facebook_service.hpp"

namespace lumora::server {

// The stand-in of this same server: its tables are in our own database.
class LocalFacebook : public FacebookService {
 public:
  std::optional<std::string> userForToken(Transaction& tx, const std::string& token,
                                          std::int64_t nowMs) override;
  std::optional<std::vector<std::string>> friendsOf(Transaction& tx, const std::string& token,
                                                    const std::string& userId) override;
};

}  // namespace lumora::server
