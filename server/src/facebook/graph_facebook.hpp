#pragma once

#include <chrono>
#include <string>

#include "facebook/facebook_service.hpp"
#include "facebook/recent_refusals.hpp"

namespace lumora::server {

// A Facebook service reached over plain HTTP: another server's stand-in, or the Graph API behind
// a TLS-terminating proxy on this machine. Token checks are kept in the database for a while so
// that a busy player costs one call, not one per request; refusals are kept in memory briefly.
class GraphFacebook : public FacebookService {
 public:
  struct Options {
    std::string baseUrl;
    int cacheSeconds = 3600;
    int refusalSeconds = 60;
    std::chrono::milliseconds timeout{10'000};  // for one whole call
  };
  GraphFacebook(Options options, Storage& storage);
  // Whether the address is one this client can reach (http://host[:port]/path).
  static bool supports(const std::string& url);
  // Deletes the checks older than the cache keeps, a short transaction at a time.
  static void purgeStale(Storage& storage, std::int64_t nowMs, int cacheSeconds);

  bool remote() const override { return true; }
  KnownToken known(Transaction& tx, const std::string& token, std::int64_t nowMs) override;
  KnownToken check(const std::string& token, std::int64_t nowMs) override;
  std::optional<std::vector<std::string>> friendsOf(const std::string& token,
                                                    const std::string& userId) override;
  bool reachable(std::chrono::milliseconds timeout) override;

 private:
  Options options_;
  Storage& storage_;
  RecentRefusals refusals_;
};

}  // namespace lumora::server
