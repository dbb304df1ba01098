/*
 * Answers Graph-style requests out of the database. handle parses the query and repeats a round
 * the database gave up, answer picks a method by path, and that method opens its own transaction,
 * for reading unless it has a token or a dialog to store. Methods that act for a user pass
 * access_token through userOf to userForToken, which finds it by the digest issueToken stored. The
 * writing methods commit before they build their reply, and their refusals return before anything
 * is written.
 */
#include "facebook/stand_in.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "facebook/token_crypto.hpp"
#include "pictures/pictures.hpp"
#include "storage/stand_in_tokens.hpp"
#include "storage/stand_in_world.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse graphJson(const json& body, int status = 200) {
  return HttpResponse{status, "application/json; charset=utf-8", body.dump(), {}};
}

// Graph's own shape of an error.
HttpResponse graphError(int status, const std::string& message, int code) {
  return graphJson({{"error", {{"message", message}, {"type", "OAuthException"}, {"code", code}}}},
                   status);
}

std::string param(const std::map<std::string, std::string>& q, const std::string& key) {
  auto it = q.find(key);
  return it == q.end() ? std::string() : it->second;
}

bool isUserId(const std::string& s) {
  return !s.empty() && s.size() <= 32 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// A side that is missing, not all digits or longer than four characters becomes 100, and the
// length check also keeps stoi from overflowing. The rest is clamped: "5" gives 16 and "9999"
// gives 512.
int pictureSide(const std::map<std::string, std::string>& q, const char* key) {
  const std::string v = param(q, key);
  if (v.empty() || v.size() > 4 || !std::all_of(v.begin(), v.end(), ::isdigit)) return 100;
  return std::clamp(std::stoi(v), 16, 512);
}

}  // namespace

// The caller owns the transaction and must commit it for the token to count. The plain token
// leaves through the return value alone, since the table gets its digest.
std::string StandIn::issueToken(Transaction& tx, const std::string& userId, std::int64_t nowMs,
                                int days) {
  const std::string token = "LUM" + randomHex(24);
  // 24LL makes the product 64-bit: 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
  StandInTokens(tx).add(tokenDigest(token), userId, nowMs + days * 24LL * 3600 * 1000);
  return token;
}

std::optional<std::string> StandIn::userForToken(Transaction& tx, const std::string& token,
                                                 std::int64_t nowMs) {
  const std::string digest = tokenDigest(token);
  auto found = StandInTokens(tx).find(digest, nowMs);
  if (!found || !sameDigest(found->digest, digest)) return std::nullopt;
  return found->userId;
}

std::int64_t StandIn::purgeExpired(Storage& storage, std::int64_t nowMs) {
  // In small batches, so that no sign-in waits long for the writer's lock.
  constexpr std::int64_t batch = 500;
  std::int64_t total = 0;
  for (;;) {
    const std::int64_t n = inTransaction(storage, TxMode::Write, [&](Transaction& tx) {
      return StandInTokens(tx).purgeExpired(nowMs, batch);
    });
    total += n;
    // A short batch means nothing expired is left: 1,200 rows go as 500, 500 and 200, while
    // exactly 500 take a second, empty round.
    if (n < batch) return total;
  }
}

HttpResponse StandIn::handle(const HttpRequest& request, const std::string& path) {
  auto q = parseForm(request.query);
  if (!q) return graphError(400, "malformed query", 100);
  // A write the database gave up for another is run again, as the game's requests are.
  for (int round = 1; round < kTransactionRounds; ++round) {
    try {
      return answer(path, *q);
    } catch (const RetryNeeded&) {
      pauseBeforeRound(round + 1);
    }
  }
  // The last round stands outside the try, so a RetryNeeded here reaches the caller. Each round
  // runs answer from the start, and so with a new transaction.
  return answer(path, *q);
}

HttpResponse StandIn::answer(const std::string& path, const std::map<std::string, std::string>& q) {
  if (path == "dialog/oauth") return login(q);
  if (path == "me") return me(q);
  if (path == "me/friends") return friends(q);
  // The prefix is 9 characters long, so "me/likes/12" passes on "12".
  if (path.rfind("me/likes/", 0) == 0) return likes(q, path.substr(9));
  if (path == "dialog/feed") return feedDialog(q);
  if (path == "dialog/apprequests") return requestDialog(q);
  const std::size_t slash = path.find('/');
  // Everything from the first slash on must be "/picture": "12/picture" asks for user 12, while
  // "a/b/picture" falls through to the 404.
  if (slash != std::string::npos && path.substr(slash) == "/picture") {
    return picture(path.substr(0, slash), q);
  }
  return graphError(404, "unknown path", 803);
}

// A missing token and an unknown or expired one both give nothing, so callers answer them alike.
// The lookup joins the caller's transaction.
std::optional<std::string> StandIn::userOf(Transaction& tx,
                                           const std::map<std::string, std::string>& q) {
  const std::string token = param(q, "access_token");
  if (token.empty()) return std::nullopt;
  return userForToken(tx, token, game_.clock.nowMs());
}

HttpResponse StandIn::login(const std::map<std::string, std::string>& q) {
  if (param(q, "client_id") != game_.facebook.appId)
    return graphError(400, "unknown application", 101);
  // The hint alone chooses the account; no password is asked for.
  std::string user = param(q, "login_hint");
  if (user.empty()) user = game_.facebook.defaultUser;
  auto tx = storage_.begin(TxMode::Write);
  if (!StandInWorld(*tx).account(user)) return graphError(400, "no such account", 1);
  const std::int64_t now = game_.clock.nowMs();
  const std::string token = issueToken(*tx, user, now, game_.settings.token_days);
  tx->commit();
  return graphJson({{"access_token", token}, {"user_id", user}});
}

HttpResponse StandIn::me(const std::map<std::string, std::string>& q) {
  auto tx = storage_.begin(TxMode::Read);
  auto user = userOf(*tx, q);
  if (!user) return graphError(400, "invalid access token", 190);
  auto account = StandInWorld(*tx).account(*user);
  // A token can still be valid when its account is not found; the client then sees the same error
  // as for a bad token.
  if (!account) return graphError(400, "invalid access token", 190);
  return graphJson({{"id", account->id},
                    {"name", account->name},
                    {"first_name", account->firstName},
                    {"email", account->email}});
}

HttpResponse StandIn::likes(const std::map<std::string, std::string>& q,
                            const std::string& pageId) {
  auto tx = storage_.begin(TxMode::Read);
  auto user = userOf(*tx, q);
  if (!user) return graphError(400, "invalid access token", 190);
  json data = json::array();
  // A page the user has not liked is no error: the data array just stays empty.
  if (auto likedAt = StandInWorld(*tx).likedAt(*user, pageId)) {
    data.push_back({{"id", pageId}, {"name", "Lumora"}, {"created_time", *likedAt / 1000}});
  }
  return graphJson({{"data", data}});
}

HttpResponse StandIn::friends(const std::map<std::string, std::string>& q) {
  auto tx = storage_.begin(TxMode::Read);
  auto user = userOf(*tx, q);
  if (!user) return graphError(400, "invalid access token", 190);
  json data = json::array();
  for (const auto& account : StandInWorld(*tx).friends(*user)) {
    data.push_back({{"id", account.id}, {"name", account.name}});
  }
  const auto count = data.size();
  return graphJson({{"data", data}, {"summary", {{"total_count", count}}}});
}

HttpResponse StandIn::picture(const std::string& userId,
                              const std::map<std::string, std::string>& q) {
  // The id becomes part of the picture's cache key, so anything but 1 to 32 digits is turned away
  // before the database is asked.
  if (!isUserId(userId)) return graphError(404, "unknown user", 803);
  {
    // The inner block ends the read transaction before the picture is fetched or drawn, which may
    // take longer.
    auto tx = storage_.begin(TxMode::Read);
    if (!StandInWorld(*tx).account(userId)) return graphError(404, "unknown user", 803);
  }
  // Clamping comes before the cache lookup, so widths of 600 and 900 both ask for the 512 picture.
  const int width = pictureSide(q, "width"), height = pictureSide(q, "height");
  return HttpResponse{200,
                      "image/png",
                      *pictures_.get("profile " + userId, width, height,
                                     [&] { return profilePicturePng(userId, width, height); }),
                      {{"Cache-Control", "public, max-age=86400"}}};
}

HttpResponse StandIn::feedDialog(const std::map<std::string, std::string>& q) {
  auto tx = storage_.begin(TxMode::Write);
  auto user = userOf(*tx, q);
  if (!user) return graphError(400, "invalid access token", 190);
  const std::int64_t post = StandInWorld(*tx).addDialog(*user, "feed", game_.clock.nowMs());
  tx->commit();
  // The post id joins user and dialog number: user 12 and dialog 7 give "12_7".
  return graphJson(
      {{"result", "fbconnect://success?post_id=" + *user + "_" + std::to_string(post)}});
}

HttpResponse StandIn::requestDialog(const std::map<std::string, std::string>& q) {
  auto tx = storage_.begin(TxMode::Write);
  auto user = userOf(*tx, q);
  if (!user) return graphError(400, "invalid access token", 190);
  StandInWorld world(*tx);
  const std::int64_t request = world.addDialog(*user, "apprequests", game_.clock.nowMs());
  // No one picks names here: the dialog invites the friends who do not play yet, as a person
  // ticking every name the dialog offers would.
  const auto invited = world.friendsNotPlaying(*user, 50);
  tx->commit();
  // The result imitates a redirect with percent-encoded brackets: friends 11 and 12 add
  // "&to%5B0%5D=11&to%5B1%5D=12". With no one to invite, only the request number is there.
  std::string result = "fbconnect://success?request=" + std::to_string(request);
  for (std::size_t i = 0; i < invited.size(); ++i) {
    result += "&to%5B" + std::to_string(i) + "%5D=" + invited[i];
  }
  return graphJson({{"result", result}});
}

}  // namespace lumora::server
