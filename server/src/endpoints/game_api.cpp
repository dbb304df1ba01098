#include "endpoints/game_api.hpp"

#include <iostream>

#include "endpoints/closed_campaign.hpp"
#include "endpoints/params.hpp"
#include "facebook/token_crypto.hpp"
#include "storage/kept_replies.hpp"

namespace lumora::server {

namespace {

HttpResponse errorReply(int status, const std::string& message) {
  HttpResponse r = jsonReply({{"status", "false"}, {"error", message}}, status);
  // HTTP requires a 401 to name the scheme the client should use.
  if (status == 401) r.headers.emplace_back("WWW-Authenticate", "Bearer");
  return r;
}

// The Facebook service could not be asked, or too many requests wait on it already.
HttpResponse unavailable() {
  HttpResponse r = errorReply(503, "the Facebook service cannot be asked now; try again");
  r.headers.emplace_back("Retry-After", "5");
  return r;
}

// One player asks faster than a person could; nothing of the request was done.
HttpResponse tooMany(int seconds) {
  HttpResponse r = errorReply(429, "too many requests; slow down");
  r.headers.emplace_back("Retry-After", std::to_string(seconds));
  return r;
}

// A request that waited past its deadline for the writer.
HttpResponse overdue() {
  HttpResponse r = errorReply(503, "the server is busy; try again");
  r.headers.emplace_back("Retry-After", "5");
  return r;
}

// Every round of a write met another transaction: contention, not a fault, so the client is
// asked to come back; nothing of the request was kept.
HttpResponse busy(const std::string& what) {
  std::cerr << "lumora-server: " << what << ": gave up after " << kTransactionRounds
            << " rounds that met other transactions; answered 503\n";
  HttpResponse r = errorReply(503, "the server is busy; try again");
  r.headers.emplace_back("Retry-After", "1");
  return r;
}

const char* methodName(HttpMethod method) {
  return method == HttpMethod::Post ? "POST" : "GET";
}

// A key the client made up for one write: letters, digits and "-_.:", at most 100 of them.
bool wellFormedKey(const std::string& key) {
  if (key.empty() || key.size() > 100) return false;
  for (const char c : key) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == ':';
    if (!plain) return false;
  }
  return true;
}

// What a repeat must match to be the same write: the endpoint and every parameter.
std::string requestDigest(const std::string& endpoint,
                          const std::map<std::string, std::string>& form) {
  std::string text = endpoint;
  for (const auto& [key, value] : form) {
    text += '\n';
    text += key;
    text += '=';
    text += value;
  }
  return tokenDigest(text);
}

// Whose calls to the Facebook service a request counts among: the player it names, or for a
// request that names none its token.
std::string callerOf(const Endpoint& endpoint, const std::map<std::string, std::string>* raw,
                     const std::string& token) {
  if (raw && endpoint.caller == Caller::NamedPlayer) {
    auto it = raw->find("fbid");
    if (it != raw->end()) return it->second;
  }
  return tokenDigest(token);
}

// Returns the token without trailing spaces, or an empty string when there is none, which handle
// answers with 401. The prefix is matched exactly, capitals included: "Bearer abc " gives "abc",
// while "bearer abc" gives nothing.
std::string bearerToken(const std::string& header) {
  constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
  std::string token = header.substr(prefix.size());
  while (!token.empty() && token.back() == ' ')
    token.pop_back();
  return token;
}

}  // namespace

std::vector<std::string> GameApi::names() const {
  std::vector<std::string> out;
  for (const auto& entry : endpoints_)
    out.push_back(entry.first);
  return out;
}

GameApi::GameApi(Storage& storage, FacebookService& facebook, ServiceCalls& calls,
                 ServiceCalls& writer, const GameContext& game, CampaignFlag& campaign,
                 const LiveContent& content, std::vector<Endpoint> endpoints, Limits limits)
    : storage_(storage),
      facebook_(facebook),
      calls_(calls),
      writer_(writer),
      game_(game),
      campaign_(campaign),
      content_(content),
      rateLimit_({static_cast<double>(game.settings.rate_limit_burst),
                  static_cast<double>(game.settings.rate_limit_per_second)}),
      limits_(limits),
      serviceShares_(limits.serviceCallsPerPlayer) {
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
  Call call{bearerToken(request.authorization), parseForm(request.query), request.idempotencyKey};
  if (call.token.empty()) return reply(errorReply(401, "sign in first"));
  if (!request.idempotencyKey.empty() && !wellFormedKey(request.idempotencyKey)) {
    return reply(errorReply(400, "malformed Idempotency-Key"));
  }
  if (call.raw && !request.body.empty()) {
    auto form = parseForm(request.body);
    if (!form) {
      call.raw.reset();
    } else {
      call.raw->insert(form->begin(), form->end());
    }
  }
  Outcome outcome = attempt(*endpoint, call, {}, Place::HttpThread);
  if (auto* response = std::get_if<HttpResponse>(&outcome)) return reply(std::move(*response));
  defer(*endpoint, std::move(call), std::get<Needs>(outcome), reply);
}

void GameApi::defer(const Endpoint& endpoint, Call call, Needs needs, const HttpReply& reply) {
  auto guarded = [this](const HttpReply& reply, auto&& job) {
    return [this, reply, job = std::forward<decltype(job)>(job)]() mutable {
      try {
        job();
      } catch (const StorageUnavailable& e) {
        reply(trouble_.refused(e, game_.clock.nowMs()));
      } catch (const RetryNeeded&) {
        reply(busy("a token check"));
      } catch (const std::exception& e) {
        std::cerr << "lumora-server: request failed: " << e.what() << "\n";
        reply(errorReply(500, "internal error"));
      }
    };
  };
  // A request still queued at its deadline is answered at once: its client would soon give up
  // on it anyway.
  const auto deadline = ServiceCalls::Clock::now() + limits_.queueWait;
  bool taken = false;
  if (needs.writer) {
    // On the writer's thread: answered once the commit that holds the request is made.
    const HttpReply answer = [this, reply](HttpResponse r) { group_.answer(reply, std::move(r)); };
    auto job = [this, &endpoint, call = std::move(call), reply, answer]() mutable {
      Outcome outcome = attempt(endpoint, call, {}, Place::Worker, group_.batch());
      if (auto* response = std::get_if<HttpResponse>(&outcome)) return answer(std::move(*response));
      // The writer does not wait on the Facebook service either.
      defer(endpoint, std::move(call), std::get<Needs>(outcome), reply);
    };
    taken = writer_.post(guarded(answer, std::move(job)), deadline, [reply] { reply(overdue()); });
  } else {
    // One player's hung sign-ins hold no more than their own share of the service's threads.
    auto share =
        serviceShares_.enter(callerOf(endpoint, call.raw ? &*call.raw : nullptr, call.token));
    if (!share) return reply(unavailable());
    taken =
        calls_.post(guarded(reply, [this, &endpoint, call = std::move(call), needs, reply,
                                    share]() mutable { reply(askThenRun(endpoint, call, needs)); }),
                    deadline, [reply] { reply(unavailable()); });
  }
  if (!taken) reply(unavailable());
}

void GameApi::refreshFriendsLater(const std::string& token, const std::string& user) {
  auto share = friendRefreshes_.enter(user);
  if (!share) return;  // one is on its way already
  calls_.post([this, token, user, share] {
    // Without an answer the player keeps the list stored before, and the next request asks again.
    if (auto ids = facebook_.friendsOf(token, user)) {
      const std::int64_t today = thaiDay(game_.clock.nowMs());
      const bool same = inTransaction(storage_, TxMode::Read, [&](Transaction& tx) {
        return friendSync_.unchanged(tx, user, *ids, today);
      });
      if (!same) {
        inTransaction(storage_, TxMode::Write,
                      [&](Transaction& tx) { friendSync_.store(tx, user, *ids, today); });
      }
    }
  });
}

HttpResponse GameApi::askThenRun(const Endpoint& endpoint, Call& call, Needs needs) {
  const std::string& token = call.token;
  Asked asked;
  for (int round = 0; round < 3; ++round) {
    if (needs.token) {
      if (asked.user) break;  // checked this very moment, yet not known: give up
      const KnownToken checked = facebook_.check(token, game_.clock.nowMs());
      if (checked.state == KnownToken::State::Refused) return errorReply(401, "unknown token");
      if (checked.state == KnownToken::State::Unknown) return unavailable();
      asked.user = checked.user;
    }
    Outcome outcome = attempt(endpoint, call, asked, Place::Worker);
    if (auto* response = std::get_if<HttpResponse>(&outcome)) return std::move(*response);
    needs = std::get<Needs>(outcome);
  }
  return unavailable();
}

GameApi::Outcome GameApi::attempt(const Endpoint& endpoint, Call& call, const Asked& asked,
                                  Place place, WriteBatch* batch) {
  TxMode mode = endpoint.mode;
  bool metOthers = false;
  for (int round = 1; round <= kTransactionRounds; ++round) {
    // Nor does it wait for a database in another process, which may hang.
    const bool offThread = mode == TxMode::Write || storage_.remote();
    if (offThread && place == Place::HttpThread) return Needs{false, true};
    try {
      return run(endpoint, call, asked, mode, batch);
    } catch (const WriteNeeded&) {
      if (mode == TxMode::Write) break;
      mode = TxMode::Write;
    } catch (const StorageUnavailable& e) {
      return trouble_.refused(e, game_.clock.nowMs());
    } catch (const RetryNeeded&) {
      // Another transaction got there first; nothing of this one was kept.
      metOthers = round == kTransactionRounds;
      if (!metOthers) pauseBeforeRound(round + 1);
    }
  }
  if (metOthers) return busy(endpoint.name);
  return errorReply(500, "internal error");
}

GameApi::Outcome GameApi::run(const Endpoint& endpoint, Call& call, const Asked& asked, TxMode mode,
                              WriteBatch* batch) {
  const std::string& token = call.token;
  const std::optional<Form>& raw = call.raw;
  // The player the request names, before the token vouches for it: waiting behind that player's
  // writes is all a false claim can cost.
  std::string named;
  if (raw && endpoint.caller == Caller::NamedPlayer) {
    auto it = raw->find("fbid");
    if (it != raw->end() && isFacebookId(it->second)) named = it->second;
  }
  auto tx = batch           ? batch->begin(mode)
            : named.empty() ? storage_.begin(mode)
                            : storage_.beginFor(mode, named);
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
      if (known.state == KnownToken::State::Unknown) return Needs{true};
      user = known.user;
      tokens_.remember(token, user, now);
    }
  }
  // Counted once a request, whichever thread or round runs it.
  if (!call.charged) {
    call.charged = true;
    if (auto wait = rateLimit_.take(user, now)) return tooMany(*wait);
  }
  // The token still comes first: an unknown caller learns nothing about parameters.
  if (!raw) return errorReply(400, "malformed query or form");
  try {
    if (endpoint.caller == Caller::NamedPlayer && Args({fbidParam()}, *raw).text("fbid") != user) {
      return errorReply(401, "the token belongs to another player");
    }
    std::string request;
    if (!call.idempotencyKey.empty()) {
      request = requestDigest(endpoint.name, *raw);
      if (auto kept = KeptReplies(*tx).find(user, call.idempotencyKey)) {
        if (kept->request != request) {
          return errorReply(422, "this Idempotency-Key came with another request");
        }
        HttpResponse again{kept->status, kept->contentType, kept->body, {}};
        again.headers.emplace_back("Idempotent-Replayed", "true");
        return again;
      }
    }
    const Args args(endpoint.params, *raw);
    const std::int64_t today = thaiDay(now);
    if (friendSync_.due(*tx, user, today)) {
      if (facebook_.remote()) {
        refreshFriendsLater(token, user);
      } else {
        // Most days a player's list is yesterday's: then the request goes on as it began.
        const auto ids = facebook_.friendsOf(token, user);
        if (ids && !friendSync_.unchanged(*tx, user, *ids, today)) {
          tx->requireWrite();
          friendSync_.store(*tx, user, *ids, today);
        }
      }
    }
    // The content as it stands when the request starts, for the whole request.
    const auto content = content_.current();
    const GameContext game{*content, game_.settings, game_.clock, game_.facebook, game_.random};
    RequestContext ctx{*tx, args, user, game, now, today, campaign_};
    auto refused = closedCampaignRefusal(endpoint, ctx);
    HttpResponse response = refused ? std::move(*refused) : endpoint.handle(ctx);
    // Kept with the write itself, so that a repeat finds it exactly when the write was done.
    if (mode == TxMode::Write && !request.empty()) {
      const KeptReplies::Kept kept{request, response.status, response.contentType, response.body};
      if (!KeptReplies(*tx).keep(user, call.idempotencyKey, kept, now)) throw RetryNeeded();
    }
    tx->commit();
    if (mode == TxMode::Write && !batch) trouble_.wrote();
    return response;
  } catch (const BadRequest& e) {
    return errorReply(400, e.what());
  }
}

}  // namespace lumora::server
