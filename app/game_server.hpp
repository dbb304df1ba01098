#pragma once

#include <functional>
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

  Query& add(std::string key, const std::string& value);
  Query& add(std::string key, long value) { return add(std::move(key), std::to_string(value)); }
  // "?" and the marker and pairs; "" for a bare query without keys.
  std::string str() const;
  // The pairs alone, joined by "&" (a form body).
  std::string pairs() const;

 private:
  explicit Query(std::string marker) : marker_(std::move(marker)) {}
  std::string marker_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

// The game server at HOST. Every call is made for an owner; a reply for an owner that has gone
// is dropped. A transport error, an HTTP error or a body that is not a JSON object takes the
// one quiet failure path.
class GameServer {
 public:
  using OnJson = std::function<void(const nlohmann::json&)>;
  using OnText = std::function<void(const std::string&)>;
  using OnFail = std::function<void()>;

  GameServer(engine::Http& http, engine::Downloads& downloads, std::string host,
             std::function<std::string()> token)
      : http_(http), downloads_(downloads), host_(std::move(host)), token_(std::move(token)) {}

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

 private:
  engine::HttpRequest request(engine::HttpMethod method, std::string url, std::string body) const;
  void sendJson(engine::HttpRequest request, engine::Owner owner, OnJson onReply, OnFail onFail);

  engine::Http& http_;
  engine::Downloads& downloads_;
  std::string host_;
  std::function<std::string()> token_;
};

}  // namespace lumora
