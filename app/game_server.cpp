/*
 * Turns game calls into HTTP requests and hands the replies to the callers' handlers. JSON calls
 * pass through sendJson and text calls go directly to send, which adds the token and the key. A
 * 401 takes a call to tokenRefused, which parks it in waiting_ until signedIn repeats or fails it.
 * A call refused on its repeat is not parked again, which ends the cycle.
 */
#include "app/game_server.hpp"

#include <random>

#include "app/helpers.hpp"

namespace lumora {

namespace {

constexpr int kUnauthorized = 401;

}  // namespace

Query& Query::add(std::string key, const std::string& value) {
  // The cast picks the string_view overload of url_encode; a plain std::string would convert
  // equally well to the optional one and be ambiguous. Only the value is encoded, so keys must
  // already be fit for an address.
  entries_.emplace_back(std::move(key), url_encode(std::string_view(value)));
  return *this;
}

Query& Query::addFbid() {
  entries_.emplace_back("fbid", std::nullopt);
  return *this;
}

std::string Query::pairs(const std::string& fbid) const {
  std::string out;
  for (const auto& [k, v] : entries_) {
    if (!out.empty()) out += '&';
    out += k + "=" + (v ? *v : url_encode(std::string_view(fbid)));
  }
  return out;
}

std::string Query::str(const std::string& fbid) const {
  const std::string p = pairs(fbid);
  if (marker_.empty()) return p.empty() ? "" : "?" + p;
  // With the marker "force" and the pair a=1 this gives "?force&a=1", and without pairs "?force".
  // A bare query with the same pair gives "?a=1" above.
  return "?" + marker_ + (p.empty() ? "" : "&" + p);
}

GameServer::GameServer(engine::Http& http, engine::Downloads& downloads, std::string host,
                       Player player)
    : http_(http), downloads_(downloads), host_(std::move(host)), player_(std::move(player)) {
  std::random_device device;
  static constexpr char hex[] = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {
    // One random word yields eight hex digits, lowest four bits first, so the four words make a
    // prefix of 32 digits.
    for (unsigned word = device(), n = 0; n < 8; ++n, word >>= 4)
      keyPrefix_ += hex[word & 15];
  }
}

std::string GameServer::nextKey() {
  return keyPrefix_ + "-" + std::to_string(++keysMade_);
}

std::string GameServer::url(const std::string& endpoint, const Query& query) const {
  return host_ + endpoint + query.str(fbid());
}

void GameServer::send(Call call, OnResponse onResponse, Attempt attempt) {
  engine::HttpRequest request{call.method, call.url, {}, call.body};
  // The token is read at each attempt: a repeat goes with the one the new sign-in gave.
  const std::string token = player_.token ? player_.token() : std::string();
  if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
  // The key, though, is the call's own: a repeat is the same write.
  if (call.idempotencyKey.empty()) call.idempotencyKey = nextKey();
  request.headers.emplace_back("Idempotency-Key", call.idempotencyKey);
  // Copied out before call moves into the handler below: arguments are evaluated in no fixed
  // order, so reading call.owner beside that move could find it emptied.
  const engine::Owner owner = call.owner;
  http_.send(std::move(request), owner,
             engine::guarded(lifetime_.owner(),
                             [this, call = std::move(call), onResponse = std::move(onResponse),
                              attempt](const engine::HttpResponse& r) {
                               if (r.transportOk && r.status == kUnauthorized && signInAgain) {
                                 tokenRefused(call, onResponse, attempt);
                               } else if (onResponse) {
                                 onResponse(r);
                               }
                             }));
}

void GameServer::tokenRefused(Call call, OnResponse onResponse, Attempt attempt) {
  // Stands in for the server's reply, so a refused call ends in its ordinary failure path.
  const engine::HttpResponse refused{true, kUnauthorized, {}};
  if (attempt == Attempt::Repeat) {
    if (onResponse) onResponse(refused);
    if (onSignedOut) onSignedOut();
    return;
  }
  waiting_.push_back(
      [this, call = std::move(call), onResponse = std::move(onResponse), refused](bool ok) {
        // The owner may go while the sign-in runs; its call is then neither repeated nor failed.
        if (call.owner.expired()) return;
        if (ok) {
          send(call, onResponse, Attempt::Repeat);
        } else if (onResponse) {
          onResponse(refused);
        }
      });
  // Three calls refused together make the size 1, 2 and 3, and only the first goes on to sign in.
  if (waiting_.size() > 1) return;
  signInAgain(engine::guarded(lifetime_.owner(), [this](bool ok) { signedIn(ok); }));
}

void GameServer::signedIn(bool ok) {
  // The list is emptied before any call is repeated, so a call refused during the loop starts a
  // new sign-in instead of growing the list being walked.
  const auto waiting = std::move(waiting_);
  waiting_.clear();
  for (const auto& repeat : waiting)
    repeat(ok);
  if (!ok && onSignedOut) onSignedOut();
}

void GameServer::sendJson(Call call, OnJson onReply, OnFail onFail) {
  send(std::move(call),
       [onReply = std::move(onReply), onFail = std::move(onFail)](const engine::HttpResponse& r) {
         // An error status is a failure whatever its body says, so the body is not parsed.
         const auto doc =
             r.ok() ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json(nullptr);
         // The parser is told not to throw and gives a discarded value for malformed text, so this
         // one test also catches bad JSON, arrays and error statuses.
         if (doc.is_object()) {
           if (onReply) onReply(doc);
         } else if (onFail) {
           onFail();
         }
       });
}

void GameServer::get(const std::string& endpoint, const Query& query, engine::Owner owner,
                     OnJson onReply, OnFail onFail) {
  sendJson({engine::HttpMethod::Get, url(endpoint, query), {}, std::move(owner)},
           std::move(onReply), std::move(onFail));
}

void GameServer::post(const std::string& endpoint, const Query& form, engine::Owner owner,
                      OnJson onReply, OnFail onFail) {
  // The address gets only "?force=0"; the form's own marker is not sent, as pairs leaves it out.
  sendJson({engine::HttpMethod::Post, url(endpoint, Query::forceZero()), form.pairs(fbid()),
            std::move(owner)},
           std::move(onReply), std::move(onFail));
}

void GameServer::getText(const std::string& endpoint, const Query& query, engine::Owner owner,
                         OnText onReply, OnFail onFail) {
  send({engine::HttpMethod::Get, url(endpoint, query), {}, std::move(owner)},
       [onReply = std::move(onReply), onFail = std::move(onFail)](const engine::HttpResponse& r) {
         if (r.ok()) {
           if (onReply) onReply(r.body);
         } else if (onFail) {
           onFail();
         }
       });
}

void GameServer::download(const std::string& path, std::string fileName, engine::Folder folder,
                          engine::Owner owner, std::function<void(bool)> done) {
  // This does not pass through send, so no token or key is added here and a 401 starts no sign-in.
  downloads_.fetch(host_ + path, std::move(fileName), folder, std::move(owner), std::move(done));
}

}  // namespace lumora
