#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "endpoints/friend_sync.hpp"
#include "endpoints/params.hpp"
#include "endpoints/replies.hpp"
#include "facebook/facebook_service.hpp"
#include "game/game_context.hpp"
#include "http/http_types.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// What a game endpoint gets: the request's one transaction, its checked parameters and the
// signed-in player, whose `fbid` the dispatcher has already matched against the token.
struct RequestContext {
  Transaction& tx;
  const Args& args;
  const std::string& fbid;
  const GameContext& game;
  std::int64_t nowMs;
  std::int64_t today;  // the Thai calendar day
};

enum class HttpMethod { Get, Post };

// One entry of the endpoint table.
struct Endpoint {
  std::string name;  // "check-member.php"
  HttpMethod method = HttpMethod::Get;
  // Read endpoints start as readers and are run again as writers if they find they must write.
  TxMode mode = TxMode::Read;
  // The parameters besides `fbid`, which every endpoint takes and the dispatcher checks.
  std::vector<ParamSpec> params;
  std::function<HttpResponse(RequestContext&)> handle;
};

// The game's endpoints at the root of the server: token, then `fbid` against the token, then the
// other parameters, then the rule, all in one transaction.
class GameApi {
 public:
  GameApi(Storage& storage, FacebookService& facebook, const GameContext& game,
          std::vector<Endpoint> endpoints);

  bool has(const std::string& name) const { return endpoints_.count(name) != 0; }
  const Endpoint* find(const std::string& name) const;
  HttpResponse handle(const HttpRequest& request, const std::string& name);

 private:
  HttpResponse run(const Endpoint& endpoint, const std::string& token,
                   const std::map<std::string, std::string>& raw, TxMode mode);

  Storage& storage_;
  FacebookService& facebook_;
  const GameContext& game_;
  FriendSync friendSync_;
  std::map<std::string, Endpoint> endpoints_;
};

}  // namespace lumora::server
