#pragma once

#include "facebook/facebook_service.hpp"

namespace lumora::server {

// The stand-in of this same server: its tables are in our own database, so it is never remote.
class LocalFacebook : public FacebookService {
 public:
  explicit LocalFacebook(Storage& storage) : storage_(storage) {}

  bool remote() const override { return false; }
  KnownToken known(Transaction& tx, const std::string& token, std::int64_t nowMs) override;
  KnownToken check(const std::string& token, std::int64_t nowMs) override;
  std::optional<std::vector<std::string>> friendsOf(const std::string& token,
                                                    const std::string& userId) override;

 private:
  Storage& storage_;
};

}  // namespace lumora::server
