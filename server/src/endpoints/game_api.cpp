#include "endpoints/game_api.hpp"

#include <iostream>

#include "endpoints/closed_campaign.hpp"
#include "endpoints/params.hpp"

namespace lumora::server {

namespace {

HttpResponse errorReply(int status, const std::string& message) {
  HttpResponse r = jsonReply({{"status", "false"}, {"error", message}}, status);
  if (status == 401) r.headers.emplace_back("WWW-Authenticate", "Bearer");
  return r;
}

// The Facebook service could not be asked, or too many requests wait on it already.
HttpResponse unavailable() {
  HttpResponse r = errorReply(503, "the Facebook service cannot be asked now; try again");
  r.headers.emplace_back("Retry-After", "5");
  return r;
}

const char* methodName(HttpMethod method) {
  return method == HttpMethod::Post ? "POST" : "GET";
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

GameApi::GameApi(Storage& storage, FacebookService& facebook, ServiceCalls& calls,
                 ServiceCalls& writer, const GameContext& game, CampaignFlag& campaign,
                 const LiveContent& content, std::vector<Endpoint> endpoints)
    : storage_(storage),
      facebook_(facebook),
      calls_(calls),
      writer_(writer),
      game_(game),
      campaign_(campaign),
      content_(content) {
  for (Endpoint& endpoint : endpoints) {
    const std::string name = endpoint.name;
    endpoints_[name] = std::move(endpoint);
  }
}

const Endpoint* GameApi::find(const std::string& name) const {
  auto it = endpoints_.find(name);
  return it == endpoints_.end() ? nullptr : &it->second;
}

void GameApi::handle(const HttpRequest& request, const std::string& name, const HttpReply& reply) {
  const Endpoint* endpoint = find(name);
  if (!endpoint) return reply(errorReply(404, "no such endpoint"));
  if (request.method != methodName(endpoint->method)) {
    HttpResponse r = errorReply(405, std::string(name) + " takes " + methodName(endpoint->method));
    r.headers.emplace_back("Allow", methodName(endpoint->method));
    return reply(std::move(r));
  }
  std::string token = bearerToken(request.authorization);
  if (token.empty()) return reply(errorReply(401, "sign in first"));

  auto raw = parseForm(request.query);
  if (raw && !request.body.empty()) {
    auto form = parseForm(request.body);
    if (!form) {
      raw.reset();
    } else {
      raw->insert(form->begin(), form->end());
    }
  }
  Outcome outcome = attempt(*endpoint, token, raw, {}, Place::HttpThread);
  if (auto* response = std::get_if<HttpResponse>(&outcome)) return reply(std::move(*response));
  defer(*endpoint, std::move(token), std::move(raw), std::get<Needs>(outcome), reply);
}

void GameApi::defer(const Endpoint& endpoint, std::string token, std::optional<Form> raw,
                    Needs needs, const HttpReply& reply) {
  auto guarded = [this, reply](auto&& job) {
    return [this, reply, job = std::forward<decltype(job)>(job)]() mutable {
      try {
        job();
      } catch (const StorageUnavailable& e) {
        reply(trouble_.refused(e, game_.clock.nowMs()));
      } catch (const std::exception& e) {
        std::cerr << "lumora-server: request failed: " << e.what() << "\n";
        reply(errorReply(500, "internal error"));
      }
    };
  };
  bool taken = false;
  if (needs.writer) {
    taken = writer_.post(
        guarded([this, &endpoint, token = std::move(token), raw = std::move(raw), reply]() mutable {
          Outcome outcome = attempt(endpoint, token, raw, {}, Place::Worker);
          if (auto* response = std::get_if<HttpResponse>(&outcome))
            return reply(std::move(*response));
          // The writer does not wait on the Facebook service either.
          defer(endpoint, std::move(token), std::move(raw), std::get<Needs>(outcome), reply);
        }));
  } else {
    taken = calls_.post(
        guarded([this, &endpoint, token = std::move(token), raw = std::move(raw), needs,
                 reply]() mutable { reply(askThenRun(endpoint, token, raw, std::move(needs))); }));
  }
  if (!taken) reply(unavailable());
}

HttpResponse GameApi::askThenRun(const Endpoint& endpoint, const std::string& token,
                                 const std::optional<Form>& raw, Needs needs) {
  Asked asked;
  for (int round = 0; round < 3; ++round) {
    if (needs.token) {
      if (asked.user) break;  // checked this very moment, yet not known: give up
      const KnownToken checked = facebook_.check(token, game_.clock.nowMs());
      if (checked.state == KnownToken::State::Refused) return errorReply(401, "unknown token");
      if (checked.state == KnownToken::State::Unknown) return unavailable();
      asked.user = checked.user;
    }
    if (needs.friendsOf) {
      if (asked.friends) break;
      asked.friends = true;
      // Without an answer the player keeps yesterday's list for this request.
      if (auto ids = facebook_.friendsOf(token, *needs.friendsOf)) {
        const std::int64_t today = thaiDay(game_.clock.nowMs());
        const bool same = inTransaction(storage_, TxMode::Read, [&](Transaction& tx) {
          return friendSync_.unchanged(tx, *needs.friendsOf, *ids, today);
        });
        if (!same) {
          inTransaction(storage_, TxMode::Write, [&](Transaction& tx) {
            friendSync_.store(tx, *needs.friendsOf, *ids, today);
          });
        }
      }
    }
    Outcome outcome = attempt(endpoint, token, raw, asked, Place::Worker);
    if (auto* response = std::get_if<HttpResponse>(&outcome)) return std::move(*response);
    needs = std::get<Needs>(outcome);
  }
  return unavailable();
}

GameApi::Outcome GameApi::attempt(const Endpoint& endpoint, const std::string& token,
                                  const std::optional<Form>& raw, const Asked& asked, Place place) {
  TxMode mode = endpoint.mode;
  for (int round = 1; round <= kTransactionRounds; ++round) {
    if (mode == TxMode::Write && place == Place::HttpThread) return Needs{false, {}, true};
    try {
      return run(endpoint, token, raw, asked, mode);
    } catch (const WriteNeeded&) {
      if (mode == TxMode::Write) break;
      mode = TxMode::Write;
    } catch (const StorageUnavailable& e) {
      return trouble_.refused(e, game_.clock.nowMs());
    } catch (const RetryNeeded&) {
      // Another transaction got there first; nothing of this one was kept.
      pauseBeforeRound(round + 1);
    }
  }
  return errorReply(500, "internal error");
}

GameApi::Outcome GameApi::run(const Endpoint& endpoint, const std::string& token,
                              const std::optional<Form>& raw, const Asked& asked, TxMode mode) {
  // The player the request names, before the token vouches for it: waiting behind that player's
  // writes is all a false claim can cost.
  std::string named;
  if (raw && endpoint.caller == Caller::NamedPlayer) {
    auto it = raw->find("fbid");
    if (it != raw->end() && isFacebookId(it->second)) named = it->second;
  }
  auto tx = named.empty() ? storage_.begin(mode) : storage_.beginFor(mode, named);
  const std::int64_t now = game_.clock.nowMs();
  std::string user;
  if (asked.user) {
    user = *asked.user;
  } else {
    if (auto cached = tokens_.find(token, now)) {
      user = std::move(*cached);
    } else {
      const KnownToken known = facebook_.known(*tx, token, now);
      if (known.state == KnownToken::State::Refused) return errorReply(401, "unknown token");
      if (known.state == KnownToken::State::Unknown) return Needs{true, {}};
      user = known.user;
      tokens_.remember(token, user, now);
    }
  }
  // The token still comes first: an unknown caller learns nothing about parameters.
  if (!raw) return errorReply(400, "malformed query or form");
  try {
    if (endpoint.caller == Caller::NamedPlayer && Args({fbidParam()}, *raw).text("fbid") != user) {
      return errorReply(401, "the token belongs to another player");
    }
    const Args args(endpoint.params, *raw);
    const std::int64_t today = thaiDay(now);
    if (!asked.friends && friendSync_.due(*tx, user, today)) {
      if (facebook_.remote()) return Needs{false, user};
      // Most days a player's list is yesterday's: then the request goes on as it began.
      const auto ids = facebook_.friendsOf(token, user);
      if (ids && !friendSync_.unchanged(*tx, user, *ids, today)) {
        tx->requireWrite();
        friendSync_.store(*tx, user, *ids, today);
      }
    }
    // The content as it stands when the request starts, for the whole request.
    const auto content = content_.current();
    const GameContext game{*content, game_.settings, game_.clock, game_.facebook, game_.random};
    RequestContext ctx{*tx, args, user, game, now, today, campaign_};
    auto refused = closedCampaignRefusal(endpoint, ctx);
    HttpResponse response = refused ? std::move(*refused) : endpoint.handle(ctx);
    tx->commit();
    if (mode == TxMode::Write) trouble_.wrote();
    return response;
  } catch (const BadRequest& e) {
    return errorReply(400, e.what());
  }
}

}  // namespace lumora::server
