#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/downloads.hpp"
#include "engine/http.hpp"

namespace lumora {

// A query or form body: keys in the order given, every value URL-encoded.
class Query {
 public:
  // "?force&key=value..." for most endpoints.
  static Query force() { return Query("force"); }
  // "?force=0&..." as the POST endpoints want it.
  static Query forceZero() { return Query("force=0"); }
  // "?key=value..." with no marker.
  static Query bare() { return Query(""); }
  // "?force&fbid=...": the marker and the signed-in player, as most endpoints begin.
  static Query player() { return force().addFbid(); }

  Query& add(std::string key, const std::string& value);
  Query& add(std::string key, long value) { return add(std::move(key), std::to_string(value)); }
  // The key "fbid" here; the game-server client fills in the signed-in player's id.
  Query& addFbid();
  // "?" and the marker and pairs; "" for a bare query without keys.
  std::string str(const std::string& fbid = {}) const;
  // The pairs alone, joined by "&" (a form body).
  std::string pairs(const std::string& fbid = {}) const;

 private:
  explicit Query(std::string marker) : marker_(std::move(marker)) {}
  std::string marker_;
  // Encoded values; nothing stands for the player's id.
  std::vector<std::pair<std::string, std::optional<std::string>>> entries_;
};

// The game server at HOST. Every call is made for an owner; a reply for an owner that has gone
// is dropped. The client sends the bearer token of the last good sign-in and fills in the
// player's id where a query asks for it.
//
// Only a 2xx reply is read. Any other status is a transport error and its body goes unread: a
// server that fails (a 500, a 503 while its database is busy) has refused nothing, so the
// player's action stays possible. A transport error, or a 2xx body that is not a JSON object,
// takes the quiet failure path. A 401 (the token expired or was revoked) signs in again and
// repeats the call once.
//
// Every call carries an Idempotency-Key of its own, the same in its repeat, so that the server
// does a write once however often it is sent.
class GameServer {
 public:
  using OnJson = std::function<void(const nlohmann::json&)>;
  using OnText = std::function<void(const std::string&)>;
  using OnFail = std::function<void()>;
  // Signs in again and calls done(true) once a new token is there, done(false) otherwise.
  using SignIn = std::function<void(std::function<void(bool signedIn)> done)>;

  struct Player {
    std::function<std::string()> token;
    std::function<std::string()> fbid;
  };

  GameServer(engine::Http& http, engine::Downloads& downloads, std::string host, Player player);

  std::string url(const std::string& endpoint, const Query& query) const;
  void get(const std::string& endpoint, const Query& query, engine::Owner owner, OnJson onReply,
           OnFail onFail = {});
  void getText(const std::string& endpoint, const Query& query, engine::Owner owner, OnText onReply,
               OnFail onFail = {});
  // POST with the marker in the address and the pairs as a form body.
  void post(const std::string& endpoint, const Query& form, engine::Owner owner, OnJson onReply,
            OnFail onFail = {});
  // Downloads a picture that a reply names by a path under HOST.
  void download(const std::string& path, std::string fileName, engine::Folder folder,
                engine::Owner owner, std::function<void(bool)> done);
  const std::string& host() const { return host_; }

  // How a refused token is renewed; without it a 401 is a plain failure.
  SignIn signInAgain;
  // The server refused the token again after a new sign-in, or the sign-in failed.
  std::function<void()> onSignedOut;

 private:
  struct Call {
    engine::HttpMethod method;
    std::string url;
    std::string body;
    engine::Owner owner;
    std::string idempotencyKey;  // made when the call is first sent
  };
  using OnResponse = std::function<void(const engine::HttpResponse&)>;
  enum class Attempt { First, Repeat };

  void send(Call call, OnResponse onResponse, Attempt attempt = Attempt::First);
  void sendJson(Call call, OnJson onReply, OnFail onFail);
  void tokenRefused(Call call, OnResponse onResponse, Attempt attempt);
  void signedIn(bool ok);
  std::string fbid() const { return player_.fbid ? player_.fbid() : std::string(); }
  std::string nextKey();

  engine::Http& http_;
  engine::Downloads& downloads_;
  std::string host_;
  Player player_;
  // Random for each run of the app, so that keys never repeat across runs; then counted.
  std::string keyPrefix_;
  std::uint64_t keysMade_ = 0;
  // Calls waiting for the sign-in that a 401 started; one sign-in serves them all.
  std::vector<std::function<void(bool signedIn)>> waiting_;
  engine::Lifetime lifetime_;
};

}  // namespace lumora
