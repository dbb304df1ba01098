#include "app/game_server.hpp"

#include "app/helpers.hpp"

namespace lumora {

Query& Query::add(std::string key, const std::string& value) {
  entries_.emplace_back(std::move(key), url_encode(std::string_view(value)));
  return *this;
}

std::string Query::pairs() const {
  std::string out;
  for (const auto& [k, v] : entries_) {
    if (!out.empty()) out += '&';
    out += k + "=" + v;
  }
  return out;
}

std::string Query::str() const {
  const std::string p = pairs();
  if (marker_.empty()) return p.empty() ? "" : "?" + p;
  return "?" + marker_ + (p.empty() ? "" : "&" + p);
}

std::string GameServer::url(const std::string& endpoint, const Query& query) const {
  return host_ + endpoint + query.str();
}

engine::HttpRequest GameServer::request(engine::HttpMethod method, std::string address,
                                        std::string body) const {
  engine::HttpRequest r{method, std::move(address), {}, std::move(body)};
  const std::string token = token_ ? token_() : std::string();
  if (!token.empty()) r.headers.emplace_back("Authorization", "Bearer " + token);
  return r;
}

void GameServer::sendJson(engine::HttpRequest req, engine::Owner owner, OnJson onReply,
                          OnFail onFail) {
  http_.send(
      std::move(req), std::move(owner),
      [onReply = std::move(onReply), onFail = std::move(onFail)](const engine::HttpResponse& r) {
        const auto doc =
            r.ok() ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json(nullptr);
        if (doc.is_object()) {
          if (onReply) onReply(doc);
        } else if (onFail) {
          onFail();
        }
      });
}

void GameServer::get(const std::string& endpoint, const Query& query, engine::Owner owner,
                     OnJson onReply, OnFail onFail) {
  sendJson(request(engine::HttpMethod::Get, url(endpoint, query), {}), std::move(owner),
           std::move(onReply), std::move(onFail));
}

void GameServer::post(const std::string& endpoint, const Query& form, engine::Owner owner,
                      OnJson onReply, OnFail onFail) {
  sendJson(request(engine::HttpMethod::Post, url(endpoint, Query::forceZero()), form.pairs()),
           std::move(owner), std::move(onReply), std::move(onFail));
}

void GameServer::getText(const std::string& endpoint, const Query& query, engine::Owner owner,
                         OnText onReply, OnFail onFail) {
  http_.send(
      request(engine::HttpMethod::Get, url(endpoint, query), {}), std::move(owner),
      [onReply = std::move(onReply), onFail = std::move(onFail)](const engine::HttpResponse& r) {
        if (r.ok()) {
          if (onReply) onReply(r.body);
        } else if (onFail) {
          onFail();
        }
      });
}

void GameServer::download(const std::string& path, std::string fileName, engine::Folder folder,
                          engine::Owner owner, std::function<void(bool)> done) {
  downloads_.fetch(host_ + path, std::move(fileName), folder, std::move(owner), std::move(done));
}

}  // namespace lumora
