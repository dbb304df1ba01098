#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.hpp"

namespace lumora::server {

// What is known of a token without asking the Facebook service.
struct KnownToken {
  enum class State { Valid, Refused, Unknown };
  State state = State::Unknown;
  std::string user;  // when valid
};

// The Facebook service the game server trusts for identities and friend lists: its own stand-in
// offline, the Graph API (or another server's stand-in) online.
class FacebookService {
 public:
  virtual ~FacebookService() = default;
  // Whether asking takes the network's time. A remote service is asked only outside any
  // transaction and off the threads that serve HTTP.
  virtual bool remote() const = 0;
  // What the database (read in the request's transaction) and the refusals remembered tell of
  // the token. Unknown: check() must ask the service.
  virtual KnownToken known(Transaction& tx, const std::string& token, std::int64_t nowMs) = 0;
  // Asks the service whose token it is, and remembers the answer: a user in a short transaction
  // of its own, a refusal for a while. Unknown: the service could not be asked.
  virtual KnownToken check(const std::string& token, std::int64_t nowMs) = 0;
  // The user's friends' ids, or nothing when the service could not be asked.
  virtual std::optional<std::vector<std::string>> friendsOf(const std::string& token,
                                                            const std::string& userId) = 0;
  // Whether the service answers at all within the time; one in this process always does.
  virtual bool reachable(std::chrono::milliseconds /*timeout*/) { return true; }
};

}  // namespace lumora::server
