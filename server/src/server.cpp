#include "server.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <future>
#include <iostream>
#include <random>
#include <thread>

#include "admin/content_edit.hpp"
#include "demo/demo_world.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/game_api.hpp"
#include "facebook/graph_facebook.hpp"
#include "facebook/local_facebook.hpp"
#include "facebook/stand_in.hpp"
#include "facebook/token_crypto.hpp"
#include "finish_due_refresh.hpp"
#include "housekeeping.hpp"
#include "ops/ops_endpoints.hpp"
#include "ops/readiness.hpp"
#include "ops/request_metrics.hpp"
#include "ops/server_figures.hpp"
#include "pictures/pictures.hpp"
#include "pictures/tool_drawings.hpp"
#include "storage/content_edits.hpp"
#include "storage/kept_replies.hpp"
#include "storage/open_storage.hpp"
#include "storage/sqlite_backup.hpp"
#include "web/web_game.hpp"

namespace lumora::server {

namespace {

// Exactly one Facebook service, or the server does not start.
ServerOptions checked(ServerOptions options) {
  if (options.standIn && !options.graphUrl.empty()) {
    throw NoFacebookService("the stand-in and an outside Facebook service cannot both be used");
  }
  if (!options.standIn && options.graphUrl.empty()) {
    throw NoFacebookService(
        "no Facebook service to check sign-ins with: give --graph URL, or --stand-in (or "
        "--demo) for the built-in stand-in, which signs anyone in");
  }
  return options;
}

std::unique_ptr<FacebookService> facebookService(const ServerOptions& options, Storage& storage) {
  if (options.standIn) return std::make_unique<LocalFacebook>(storage);
  GraphFacebook::Options graph;
  graph.baseUrl = options.graphUrl;
  graph.cacheSeconds = options.settings.token_check_cache_seconds;
  graph.refusalSeconds = options.settings.token_refusal_cache_seconds;
  return std::make_unique<GraphFacebook>(std::move(graph), storage);
}

// Write requests that may wait for the writer at once; past them, 503 and a retry.
constexpr std::size_t writerQueue = 4096;

// The content the server answers with: the file's, or the operators' latest edit of that very
// file. A new file wins over edits made on an older one.
Content startingContent(Storage& storage, const Content& file, const std::string& fileDigest) {
  std::optional<ContentEdit> latest;
  {
    // The inner block ends the read transaction before the edit is restored and checked.
    auto tx = storage.begin(TxMode::Read);
    latest = ContentEdits(*tx).latest();
  }
  if (!latest) return file;
  // An edit carries the digest of the file it was made on. A different digest means the file was
  // replaced since, so the edit is passed over but not deleted here.
  if (latest->baseDigest != fileDigest) {
    std::cerr << "lumora-server: the content file has changed since the last edit in the "
                 "console; the file's content is live\n";
    return file;
  }
  CheckedContent edited = restoreDocument(file, latest->afterDoc);
  // The result holds either an error text or the content; an edit that fails its checks does not
  // keep the server from starting.
  if (auto* error = std::get_if<std::string>(&edited)) {
    std::cerr << "lumora-server: the last content edit no longer checks out (" << *error
              << "); the file's content is live\n";
    return file;
  }
  return std::get<Content>(std::move(edited));
}

// How long the first answer to a write is kept for its repeats: far past any client's retries.
constexpr std::int64_t keepRepliesMs = 24LL * 3600 * 1000;

void purgeKeptReplies(Storage& storage, std::int64_t nowMs) {
  constexpr std::int64_t batch = 500;
  while (inTransaction(storage, TxMode::Write, [&](Transaction& tx) {
           return KeptReplies(tx).purgeBefore(nowMs - keepRepliesMs, batch);
         }) == batch) {
  }
}

HttpResponse busyReply() {
  HttpResponse r =
      jsonReply({{"status", "false"}, {"error", "the server is busy; try again"}}, 503);
  r.headers.emplace_back("Retry-After", "5");
  return r;
}

// A request id from the proxy is kept when it is a plain token; otherwise the server makes one.
bool plainRequestId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
}

std::string newRequestId() {
  // Not a secret: it only ties a reply to its log line.
  thread_local std::mt19937_64 bits{std::random_device{}()};
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits()));
  return text;
}

std::vector<std::string> metricLabels(const GameApi& api) {
  std::vector<std::string> labels = api.names();
  for (const char* group : {"/", "/admin", "/graph", "/images", "/healthz", "/readyz", "/metrics"})
    labels.emplace_back(group);
  return labels;
}

HttpResponse notFound() {
  return jsonReply({{"status", "false"}, {"error", "not found"}}, 404);
}

}  // namespace

struct Server::Impl {
  Impl(ServerOptions o, Content c)
      : options(checked(std::move(o))),
        content(std::move(c)),
        game{content, options.settings, *options.clock, options.facebook, *options.random},
        storage(openStorage(options.dbPath, options.synchronous, options.databaseWait)),
        inUse(options.dbPath),
        facebook(facebookService(options, *storage)),
        contentDigest(tokenDigest(content.document().dump())),
        live(startingContent(*storage, content, contentDigest)),
        standIn(*storage, game, pictures),
        calls(options.serviceThreads, options.serviceQueue),
        writer(static_cast<std::size_t>(storage->concurrentWriters()), writerQueue),
        campaign(*storage, *options.clock),
        api(*storage, *facebook, calls, writer, game, campaign, live, gameEndpoints(content),
            {options.queueWait, options.serviceCallsPerPlayer}),
        admin(*storage, live, campaign, game, calls, options.admin, contentDigest),
        requests(metricLabels(api)) {
    // One writer: it commits the write requests queued together as one transaction.
    if (storage->concurrentWriters() == 1) {
      writer.takeInBatches(GroupCommit::most, [this](auto& jobs) { api.runWrites(jobs); });
    }
    if (options.demo) seedDemoWorld(*storage, game);
    refreshFinishDue(*storage, *live.current(), options.settings);
  }

  // What a request is counted and logged under: never its query, which names the player.
  std::string label(const std::string& path) const {
    if (path.size() > 1 && path.find('/', 1) == std::string::npos && api.has(path.substr(1))) {
      return path.substr(1);
    }
    if (OpsEndpoints::isOpsPath(path) || path == "/") return path;
    for (const char* group : {"/admin", "/graph", "/images", "/play"}) {
      const std::string prefix = group;
      if (path == prefix || path.rfind(prefix + "/", 0) == 0) return prefix;
    }
    return RequestMetrics::other;
  }

  // Every request is counted, timed, logged when asked, and answered with its request id.
  void route(const HttpRequest& request, const HttpReply& reply) {
    const auto started = std::chrono::steady_clock::now();
    std::string id = plainRequestId(request.requestId) ? request.requestId : newRequestId();
    requests.started();
    HttpReply observed = [this, reply, id = std::move(id), endpoint = label(request.path),
                          method = request.method, started](HttpResponse r) {
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      requests.record(endpoint, r.status, seconds);
      if (options.log && options.log->options().accessLog) {
        options.log->access({id, method, endpoint, r.status, seconds});
      }
      r.headers.emplace_back("X-Request-Id", id);
      reply(std::move(r));
    };
    dispatch(request, observed);
  }

  void dispatch(const HttpRequest& request, const HttpReply& reply) {
    const std::string& path = request.path;
    if (OpsEndpoints::isOpsPath(path) && ops) return reply(ops->handle(request));
    if (AdminConsole::isAdminPath(path)) return admin.handle(request, reply);
    if (WebGame::isPlayPath(path)) return reply(web.handle(request));
    if (path.size() > 1 && path.find('/', 1) == std::string::npos) {
      const std::string name = path.substr(1);
      if (api.has(name)) return api.handle(request, name, reply);
    }
    // The stand-in signs anyone in: it answers only when it was asked for.
    const bool standInPath = path.rfind("/graph/", 0) == 0 && options.standIn;
    const bool picturePath = path.rfind("/images/", 0) == 0;
    if (!standInPath && !picturePath && path != "/") return reply(notFound());
    // Everything else only reads.
    if (request.method != "GET") {
      HttpResponse r = jsonReply({{"status", "false"}, {"error", "only GET here"}}, 405);
      r.headers.emplace_back("Allow", "GET");
      return reply(std::move(r));
    }
    if (standInPath) {
      // The stand-in keeps its tokens in the database, which may hang: off the HTTP threads.
      const bool taken = calls.post(
          [this, request, reply] {
            try {
              reply(standIn.handle(request, request.path.substr(7)));
            } catch (const StorageUnavailable&) {
              reply(busyReply());
            } catch (const std::exception& e) {
              std::cerr << "lumora-server: request failed: " << e.what() << "\n";
              reply(jsonReply({{"status", "false"}, {"error", "internal error"}}, 500));
            }
          },
          ServiceCalls::Clock::now() + options.queueWait, [reply] { reply(busyReply()); });
      if (!taken) reply(busyReply());
      return;
    }
    if (picturePath) return reply(picture(path.substr(1)));
    reply(jsonReply({{"status", "true"}, {"server", "lumora-server"}}));
  }

  HttpResponse picture(const std::string& path) {
    const auto content = live.current();
    if (!content->hasPicture(path)) return notFound();
    const bool project = path.rfind("images/project/", 0) == 0;
    const int width = project ? 430 : 140, height = project ? 360 : 140;
    const Tool* tool = nullptr;
    for (const Tool& t : content->tools()) {
      if (t.pic == path) tool = &t;
    }
    auto png = pictures.get(path, width, height, [&] {
      if (tool) {
        // The tool as the shop and the bag draw it, where the build left the drawings.
        if (auto drawn = toolDrawings.read(*tool)) return *std::move(drawn);
      }
      return path == kCoinPicture ? coinPicturePng(width, height)
                                  : emblemPicturePng(path, width, height);
    });
    return HttpResponse{200, "image/png", *png, {{"Cache-Control", "public, max-age=86400"}}};
  }

  void housekeep() {
    const std::int64_t now = game.clock.nowMs();
    if (options.standIn) {
      StandIn::purgeExpired(*storage, now);
    } else {
      GraphFacebook::purgeStale(*storage, now, options.settings.token_check_cache_seconds);
    }
    purgeKeptReplies(*storage, now);
  }

  ServerOptions options;
  Content content;
  GameContext game;
  std::unique_ptr<Storage> storage;
  DatabaseInUse inUse;
  std::unique_ptr<FacebookService> facebook;
  const std::string contentDigest;
  LiveContent live;
  PictureCache pictures{32 * 1024 * 1024};
  const ToolDrawings toolDrawings{ToolDrawings::besideExecutable()};
  StandIn standIn;
  ServiceCalls calls;
  // The threads that run write transactions: one for SQLite, which runs them one at a time
  // anyway, several for PostgreSQL.
  ServiceCalls writer;
  CampaignFlag campaign;
  GameApi api;
  AdminConsole admin;
  WebGame web{options.webDir};
  RequestMetrics requests;
  CampaignTotals campaignTotals;
  std::unique_ptr<Readiness> readiness;
  std::unique_ptr<OpsEndpoints> ops;
  std::unique_ptr<HttpServer> http;
  std::unique_ptr<Housekeeping> housekeeping;
};

Server::Server(ServerOptions options, Content content)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(content))) {}

Server::~Server() {
  stop();
}

void Server::start() {
  Impl& d = *impl_;
  Readiness::Checks checks;
  checks.readStorage = [&d] { d.storage->ping(); };
  checks.postToWriter = [&d](std::function<void()> job) { return d.writer.post(std::move(job)); };
  if (d.facebook->remote()) {
    checks.facebookReachable = [&d] { return d.facebook->reachable(d.options.readinessDeadline); };
  }
  d.readiness = std::make_unique<Readiness>(std::move(checks), d.options.readinessEvery,
                                            d.options.readinessDeadline);
  d.ops = std::make_unique<OpsEndpoints>(
      d.requests, *d.readiness,
      [&d](PrometheusText& out) {
        writeServerFigures(out, {d.http.get(), d.writer, d.calls, *d.storage, d.pictures,
                                 d.api.tokenCache(), d.campaignTotals});
      },
      d.options.metricsToken);
  impl_->http = std::make_unique<HttpServer>(
      impl_->options.http,
      [this](const HttpRequest& r, const HttpReply& reply) { impl_->route(r, reply); });
  impl_->http->start();
  impl_->housekeeping = std::make_unique<Housekeeping>(impl_->options.housekeepingEvery,
                                                       [this] { impl_->housekeep(); });
}

bool Server::drain(std::chrono::milliseconds within) {
  if (!impl_->http) return true;
  impl_->readiness->stopping();
  impl_->http->stopAccepting();
  const auto until = std::chrono::steady_clock::now() + within;
  for (;;) {
    const bool done = impl_->requests.inFlight() == 0 && impl_->http->openConnections() == 0;
    if (done || std::chrono::steady_clock::now() >= until) return done;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Server::stop() {
  if (!impl_) return;
  impl_->housekeeping.reset();
  if (impl_->http) impl_->http->stop();
  // The readiness probe queues jobs for the writer: it goes before the writer stops.
  impl_->readiness.reset();
  // Calls still with the service finish; their replies go nowhere once the loops have stopped.
  // The writer goes first, since it may hand a request on to the service threads.
  impl_->writer.stop();
  impl_->calls.stop();
}

void Server::housekeep() {
  impl_->housekeep();
}

unsigned short Server::port() const {
  // Gives 0 before start().
  return impl_->http ? impl_->http->port() : 0;
}

Storage& Server::storage() {
  return *impl_->storage;
}

CampaignFlag& Server::campaign() {
  return impl_->campaign;
}

const GameContext& Server::game() const {
  return impl_->game;
}

// The reply may come from another thread, so the caller waits on a future. Capturing the promise
// by reference works because this function does not return before the answer is set. route() must
// reply exactly once: a second reply would throw, and none would leave the caller waiting.
HttpResponse Server::handle(const HttpRequest& request) {
  std::promise<HttpResponse> answer;
  auto future = answer.get_future();
  impl_->route(request, [&answer](HttpResponse r) { answer.set_value(std::move(r)); });
  return future.get();
}

}  // namespace lumora::server
