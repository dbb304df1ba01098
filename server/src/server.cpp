#include "server.hpp"

#include <iostream>

#include "demo/demo_world.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/game_api.hpp"
#include "facebook/graph_facebook.hpp"
#include "facebook/local_facebook.hpp"
#include "facebook/stand_in.hpp"
#include "housekeeping.hpp"
#include "pictures/pictures.hpp"
#include "storage/sqlite_storage.hpp"

namespace lumora::server {

namespace {

std::unique_ptr<FacebookService> facebookService(const ServerOptions& options) {
  if (options.standIn && !options.graphUrl.empty()) {
    throw NoFacebookService("the stand-in and an outside Facebook service cannot both be used");
  }
  if (options.standIn) return std::make_unique<LocalFacebook>();
  if (options.graphUrl.empty()) {
    throw NoFacebookService(
        "no Facebook service to check sign-ins with: give --graph URL, or --stand-in (or "
        "--demo) for the built-in stand-in, which signs anyone in");
  }
  return std::make_unique<GraphFacebook>(options.graphUrl,
                                         options.settings.token_check_cache_seconds);
}

}  // namespace

struct Server::Impl {
  Impl(ServerOptions o, Content c)
      : options(std::move(o)),
        content(std::move(c)),
        game{content, options.settings, *options.clock, options.facebook, *options.random},
        facebook(facebookService(options)),
        storage(std::make_unique<SqliteStorage>(options.dbPath, options.synchronous)),
        standIn(*storage, game, pictures),
        api(*storage, *facebook, game, gameEndpoints(content)) {
    if (options.demo) seedDemoWorld(*storage, game);
  }

  HttpResponse route(const HttpRequest& request) {
    const std::string& path = request.path;
    // The stand-in signs anyone in, so it answers only while it is the service tokens are
    // checked against; with an outside service it is not there at all.
    if (path.rfind("/graph/", 0) == 0 && options.standIn) {
      return standIn.handle(request, path.substr(7));
    }
    if (path.rfind("/images/", 0) == 0) return picture(path.substr(1));
    if (path.size() > 1 && path.find('/', 1) == std::string::npos) {
      const std::string name = path.substr(1);
      if (api.has(name)) return api.handle(request, name);
    }
    if (path == "/") {
      return jsonReply({{"status", "true"}, {"server", "lumora-server"}});
    }
    return jsonReply({{"status", "false"}, {"error", "not found"}}, 404);
  }

  HttpResponse picture(const std::string& path) {
    if (!content.hasPicture(path))
      return jsonReply({{"status", "false"}, {"error", "not found"}}, 404);
    const bool project = path.rfind("images/project/", 0) == 0;
    const int width = project ? 430 : 140, height = project ? 360 : 140;
    auto png = pictures.get(path, width, height, [&] {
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
  }

  ServerOptions options;
  Content content;
  GameContext game;
  std::unique_ptr<FacebookService> facebook;
  std::unique_ptr<Storage> storage;
  PictureCache pictures{32 * 1024 * 1024};
  StandIn standIn;
  GameApi api;
  std::unique_ptr<HttpServer> http;
  std::unique_ptr<Housekeeping> housekeeping;
};

Server::Server(ServerOptions options, Content content)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(content))) {}

Server::~Server() {
  stop();
}

void Server::start() {
  impl_->http = std::make_unique<HttpServer>(
      impl_->options.http,
      [this](const HttpRequest& r, const HttpReply& reply) { reply(impl_->route(r)); });
  impl_->http->start();
  impl_->housekeeping = std::make_unique<Housekeeping>(impl_->options.housekeepingEvery,
                                                       [this] { impl_->housekeep(); });
}

void Server::stop() {
  if (!impl_) return;
  impl_->housekeeping.reset();
  if (impl_->http) impl_->http->stop();
}

void Server::housekeep() {
  impl_->housekeep();
}

unsigned short Server::port() const {
  return impl_->http ? impl_->http->port() : 0;
}

Storage& Server::storage() {
  return *impl_->storage;
}

const GameContext& Server::game() const {
  return impl_->game;
}

HttpResponse Server::handle(const HttpRequest& request) {
  return impl_->route(request);
}

}  // namespace lumora::server
