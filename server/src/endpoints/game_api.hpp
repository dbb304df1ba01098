#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "endpoints/params.hpp"
#include "facebook/facebook_service.hpp"
#include "game/game_context.hpp"
#include "http/http_types.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// What a game endpoint gets: the request's one transaction, its checked parameters and the
// signed-in player.
struct RequestContext {
  Transaction& tx;
  const Args& args;
  const std::string& fbid;
  const GameContext& game;
  std::int64_t nowMs;
  std::int64_t today;  // the Thai calendar day
};

struct Endpoint {
  std::string name;  // "check-member.php"
  std::vector<ParamSpec> params;
  // Read endpoints start as readers and are run again as writers if they find they must write.
  TxMode mode = TxMode::Read;
  std::function<HttpResponse(RequestContext&)> handle;
};

HttpResponse jsonReply(const nlohmann::json& body, int status = 200);
HttpResponse textReply(std::string body);
// The common refusal: {"status":"false"}, with any extra fields.
nlohmann::json refused(nlohmann::json extra = nlohmann::json::object());

// The game's endpoints at the root of the server: token, then parameters, then identity, then
// the rule, all in one transaction.
class GameApi {
 public:
  GameApi(Storage& storage, FacebookService& facebook, const GameContext& game);

  void add(Endpoint endpoint);
  bool has(const std::string& name) const { return endpoints_.count(name) != 0; }
  HttpResponse handle(const HttpRequest& request, const std::string& name);

 private:
  HttpResponse run(const Endpoint& endpoint, const std::string& token,
                   const std::map<std::string, std::string>& raw, TxMode mode);
  void syncFriends(Transaction& tx, const std::string& token, const std::string& fbid,
                   std::int64_t today);

  Storage& storage_;
  FacebookService& facebook_;
  const GameContext& game_;
  std::map<std::string, Endpoint> endpoints_;
};

}  // namespace lumora::server
