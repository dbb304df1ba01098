#include "endpoints/game_api.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

HttpResponse errorReply(int status, const std::string& message) {
  HttpResponse r = jsonReply({{"status", "false"}, {"error", message}}, status);
  if (status == 401) r.headers.emplace_back("WWW-Authenticate", "Bearer");
  return r;
}

std::string bearerToken(const std::string& header) {
  constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
  std::string token = header.substr(prefix.size());
  while (!token.empty() && token.back() == ' ')
    token.pop_back();
  return token;
}

}  // namespace

HttpResponse jsonReply(const json& body, int status) {
  return HttpResponse{status,
                      "application/json; charset=utf-8",
                      body.dump(-1, ' ', false, json::error_handler_t::replace),
                      {}};
}

HttpResponse textReply(std::string body) {
  return HttpResponse{200, "text/plain; charset=utf-8", std::move(body), {}};
}

json refused(json extra) {
  extra["status"] = "false";
  return extra;
}

GameApi::GameApi(Storage& storage, FacebookService& facebook, const GameContext& game)
    : storage_(storage), facebook_(facebook), game_(game) {}

void GameApi::add(Endpoint endpoint) {
  const std::string name = endpoint.name;
  endpoints_[name] = std::move(endpoint);
}

HttpResponse GameApi::handle(const HttpRequest& request, const std::string& name) {
  auto it = endpoints_.find(name);
  if (it == endpoints_.end()) return errorReply(404, "no such endpoint");
  const std::string token = bearerToken(request.authorization);
  if (token.empty()) return errorReply(401, "sign in first");

  auto raw = parseForm(request.query);
  if (raw && !request.body.empty()) {
    auto form = parseForm(request.body);
    if (!form) {
      raw.reset();
    } else {
      raw->insert(form->begin(), form->end());
    }
  }
  TxMode mode = it->second.mode;
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (!raw) {
        // The token still comes first: an unknown caller learns nothing about parameters.
        auto tx = storage_.begin(TxMode::Read);
        if (!facebook_.userForToken(*tx, token, game_.clock.nowMs())) {
          return errorReply(401, "unknown token");
        }
        return errorReply(400, "malformed query or form");
      }
      return run(it->second, token, *raw, mode);
    } catch (const WriteNeeded&) {
      mode = TxMode::Write;
    }
  }
  return errorReply(500, "internal error");
}

HttpResponse GameApi::run(const Endpoint& endpoint, const std::string& token,
                          const std::map<std::string, std::string>& raw, TxMode mode) {
  auto tx = storage_.begin(mode);
  const std::int64_t now = game_.clock.nowMs();
  auto user = facebook_.userForToken(*tx, token, now);
  if (!user) return errorReply(401, "unknown token");
  try {
    const Args args(endpoint.params, raw);
    if (args.text("fbid") != *user) return errorReply(401, "the token belongs to another player");
    const std::int64_t today = thaiDay(now);
    syncFriends(*tx, token, *user, today);
    RequestContext ctx{*tx, args, *user, game_, now, today};
    HttpResponse response = endpoint.handle(ctx);
    tx->commit();
    return response;
  } catch (const BadRequest& e) {
    return errorReply(400, e.what());
  }
}

void GameApi::syncFriends(Transaction& tx, const std::string& token, const std::string& fbid,
                          std::int64_t today) {
  auto row = tx.queryOne("SELECT day FROM friend_sync WHERE fbid = ?", {fbid});
  if (row && row->integer(0) == today) return;
  tx.requireWrite();
  auto friends = facebook_.friendsOf(tx, token, fbid);
  if (!friends) return;  // the service could not be asked: keep yesterday's list
  tx.execute("DELETE FROM friends WHERE fbid = ?", {fbid});
  for (const std::string& id : *friends) {
    if (id == fbid || !isFacebookId(id)) continue;
    tx.execute("INSERT INTO friends (fbid, friend_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
               {fbid, id});
  }
  tx.execute(
      "INSERT INTO friend_sync (fbid, day) VALUES (?, ?) "
      "ON CONFLICT (fbid) DO UPDATE SET day = excluded.day",
      {fbid, today});
}

}  // namespace lumora::server
