#pragma once

#include <string>

#include "facebook/facebook_service.hpp"

namespace lumora::server {

// A Facebook service reached over plain HTTP: another server's stand-in, or the Graph API behind
// a TLS-terminating proxy on this machine. Token checks are kept in the database for a while so
// that a busy player costs one call, not one per request.
class GraphFacebook : public FacebookService {
 public:
  GraphFacebook(std::string baseUrl, int cacheSeconds);
  // Whether the address is one this client can reach (http://host[:port]/path).
  static bool supports(const std::string& url);
  // Deletes the checks older than the cache keeps, a short transaction at a time.
  static void purgeStale(Storage& storage, std::int64_t nowMs, int cacheSeconds);

  std::optional<std::string> userForToken(Transaction& tx, const std::string& token,
                                          std::int64_t nowMs) override;
  std::optional<std::vector<std::string>> friendsOf(Transaction& tx, const std::string& token,
                                                    const std::string& userId) override;

 private:
  std::string baseUrl_;
  int cacheSeconds_;
};

}  // namespace lumora::server
