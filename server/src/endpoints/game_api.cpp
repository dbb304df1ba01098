#include "endpoints/game_api.hpp"

namespace lumora::server {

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

GameApi::GameApi(Storage& storage, FacebookService& facebook, const GameContext& game,
                 std::vector<Endpoint> endpoints)
    : storage_(storage), facebook_(facebook), game_(game), friendSync_(facebook) {
  for (Endpoint& endpoint : endpoints) {
    const std::string name = endpoint.name;
    endpoints_[name] = std::move(endpoint);
  }
}

const Endpoint* GameApi::find(const std::string& name) const {
  auto it = endpoints_.find(name);
  return it == endpoints_.end() ? nullptr : &it->second;
}

HttpResponse GameApi::handle(const HttpRequest& request, const std::string& name) {
  const Endpoint* endpoint = find(name);
  if (!endpoint) return errorReply(404, "no such endpoint");
  const char* method = endpoint->method == HttpMethod::Post ? "POST" : "GET";
  if (request.method != method) {
    HttpResponse r = errorReply(405, std::string("use ") + method);
    r.headers.emplace_back("Allow", method);
    return r;
  }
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
  TxMode mode = endpoint->mode;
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
      return run(*endpoint, token, *raw, mode);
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
    if (Args({fbidParam()}, raw).text("fbid") != *user) {
      return errorReply(401, "the token belongs to another player");
    }
    const Args args(endpoint.params, raw);
    const std::int64_t today = thaiDay(now);
    friendSync_.refresh(*tx, token, *user, today);
    RequestContext ctx{*tx, args, *user, game_, now, today};
    HttpResponse response = endpoint.handle(ctx);
    tx->commit();
    return response;
  } catch (const BadRequest& e) {
    return errorReply(400, e.what());
  }
}

}  // namespace lumora::server
