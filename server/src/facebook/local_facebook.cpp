/*
 * Answers identity and friend questions from the server's own database. known() settles each token
 * at once as valid or refused, never Unknown, and check() merely repeats it in a read transaction
 * of its own.
 */
#include "facebook/local_facebook.hpp"

#include "facebook/stand_in.hpp"
#include "storage/stand_in_world.hpp"

namespace lumora::server {

KnownToken LocalFacebook::known(Transaction& tx, const std::string& token, std::int64_t nowMs) {
  auto user = StandIn::userForToken(tx, token, nowMs);
  if (!user) return {KnownToken::State::Refused, {}};
  return {KnownToken::State::Valid, *user};
}

KnownToken LocalFacebook::check(const std::string& token, std::int64_t nowMs) {
  auto tx = storage_.begin(TxMode::Read);
  return known(*tx, token, nowMs);
}

// The token is not needed here: friends are looked up by user id.
std::optional<std::vector<std::string>> LocalFacebook::friendsOf(const std::string&,
                                                                 const std::string& userId) {
  auto tx = storage_.begin(TxMode::Read);
  return StandInWorld(*tx).friendIds(userId);
}

}  // namespace lumora::server
