#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/live_content.hpp"
#include "endpoints/friend_sync.hpp"
#include "endpoints/group_commit.hpp"
#include "endpoints/params.hpp"
#include "endpoints/per_player_calls.hpp"
#include "endpoints/rate_limit.hpp"
#include "endpoints/replies.hpp"
#include "endpoints/storage_trouble.hpp"
#include "facebook/facebook_service.hpp"
#include "facebook/service_calls.hpp"
#include "facebook/token_cache.hpp"
#include "game/game_context.hpp"
#include "http/http_server.hpp"
#include "http/http_types.hpp"
#include "storage/campaign_flag.hpp"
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
  CampaignFlag& campaign;
};

enum class HttpMethod { Get, Post };

// Whom a request names. Nearly every endpoint names its player by `fbid`; the shop's catalogue
// is the same for everyone, and the app asks for it without one.
enum class Caller { NamedPlayer, TokenOnly };

// One entry of the endpoint table.
struct Endpoint {
  std::string name;  // "check-member.php"
  HttpMethod method = HttpMethod::Get;
  // Read endpoints start as readers and are run again as writers if they find they must write.
  TxMode mode = TxMode::Read;
  // The parameters besides `fbid`, which every endpoint takes and the dispatcher checks.
  std::vector<ParamSpec> params;
  std::function<HttpResponse(RequestContext&)> handle;
  Caller caller = Caller::NamedPlayer;
};

// The game's endpoints at the root of the server: method, token, then `fbid` against the token,
// then the other parameters, then the rule, all in one transaction. Whatever needs the Facebook
// service (a token not yet checked, a friend list due) is asked for on a service thread outside
// any transaction, and the request runs once it has the answer. A request that must write runs
// on the writer's own thread, so that no thread serving HTTP ever waits for the database's one
// writer.
class GameApi {
 public:
  // How long a token found valid is taken as valid without looking again, and so how late a
  // token that expires or is withdrawn may still be taken.
  static constexpr std::int64_t tokenCacheMs = 5'000;

  // How long a request may wait for its turn with the Facebook service or the writer, counted
  // from when it was asked for; and how many calls to the service one player may have out.
  struct Limits {
    std::chrono::milliseconds queueWait{10'000};
    std::size_t serviceCallsPerPlayer = 2;
  };

  GameApi(Storage& storage, FacebookService& facebook, ServiceCalls& calls, ServiceCalls& writer,
          const GameContext& game, CampaignFlag& campaign, const LiveContent& content,
          std::vector<Endpoint> endpoints, Limits limits);

  bool has(const std::string& name) const { return endpoints_.count(name) != 0; }
  std::vector<std::string> names() const;
  // The tokens known valid without a look at the database.
  TokenCache& tokenCache() { return tokens_; }
  const Endpoint* find(const std::string& name) const;
  // Answers at once when the database has all it needs, or later from a service thread.
  void handle(const HttpRequest& request, const std::string& name, const HttpReply& reply);
  // On the writer's thread: the write requests it took together, committed together.
  void runWrites(std::vector<std::function<void()>>& jobs) { group_.run(jobs); }

 private:
  using Form = std::map<std::string, std::string>;
  // One request as the dispatcher carries it from thread to thread.
  struct Call {
    std::string token;
    std::optional<Form> raw;
    std::string idempotencyKey;  // "" when the request carries none
    bool charged = false;        // taken from the player's bucket already
  };
  // What the Facebook service has been asked for this request already.
  struct Asked {
    std::optional<std::string> user;  // the token's user, just checked
  };
  // What a request still needs from the Facebook service.
  struct Needs {
    bool token = false;
    // A write transaction, or any on a database in another process: a thread serving HTTP
    // waits for neither.
    bool writer = false;
  };
  // Where a request runs: only off the HTTP threads may it wait for the writer.
  enum class Place { HttpThread, Worker };
  using Outcome = std::variant<HttpResponse, Needs>;

  // A request of the writer's batch runs in `batch`.
  Outcome attempt(const Endpoint& endpoint, Call& call, const Asked& asked, Place place,
                  WriteBatch* batch = nullptr);
  // Hands a request that needs more than an HTTP thread may do to the thread that does it.
  void defer(const Endpoint& endpoint, Call call, Needs needs, const HttpReply& reply);
  Outcome run(const Endpoint& endpoint, Call& call, const Asked& asked, TxMode mode,
              WriteBatch* batch);
  // On a service thread: asks the service what the request needs, then runs it.
  HttpResponse askThenRun(const Endpoint& endpoint, Call& call, Needs needs);
  // Reads the player's friend list on a service thread while the request goes on with the
  // list stored before: no request waits for it.
  void refreshFriendsLater(const std::string& token, const std::string& user);

  Storage& storage_;
  FacebookService& facebook_;
  ServiceCalls& calls_;
  ServiceCalls& writer_;
  const GameContext& game_;
  CampaignFlag& campaign_;
  const LiveContent& content_;
  FriendSync friendSync_;
  StorageTrouble trouble_;
  GroupCommit group_{storage_, trouble_, game_.clock};  // the writer's thread's alone
  TokenCache tokens_{tokenCacheMs, 65'536};
  RateLimit rateLimit_;
  Limits limits_;
  PerPlayerCalls serviceShares_;
  PerPlayerCalls friendRefreshes_{1};
  std::map<std::string, Endpoint> endpoints_;
};

}  // namespace lumora::server
