#include "app/graph_facebook.hpp"

#include <nlohmann/json.hpp>

#include "app/game_server.hpp"
#include "app/json_value.hpp"

namespace lumora {

void GraphFacebook::emit(FacebookEvent event) {
  if (owner_.expired() || !listener_) return;
  // The listener may log in again, replacing itself: call a copy.
  const FacebookListener listener = listener_;
  listener(event);
}

void GraphFacebook::login(const std::string& appId, const std::vector<std::string>& permissions,
                          engine::Owner owner, FacebookListener listener) {
  owner_ = std::move(owner);
  listener_ = std::move(listener);
  round_ = std::make_shared<const int>(0);
  std::string scope;
  for (const auto& p : permissions)
    scope += (scope.empty() ? "" : ",") + p;
  Query q = Query::bare();
  q.add("client_id", appId).add("scope", scope);
  if (!loginHint_.empty()) q.add("login_hint", loginHint_);
  const std::weak_ptr<const int> round = round_;
  http_.get(graph_ + "dialog/oauth" + q.str(), round, [this](const engine::HttpResponse& r) {
    const auto doc = r.ok() ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json();
    const auto token = textAt(doc, "access_token");
    const bool ok = token && !token->empty() && doc.contains("user_id");
    if (ok) token_ = *token;
    emit({FacebookEvent::Type::Login, !ok, "login", r.body});
  });
}

void GraphFacebook::request(const std::string& path) {
  const std::string address = graph_ + path + Query::bare().add("access_token", token_).str();
  http_.get(address, round_, [this, path](const engine::HttpResponse& r) {
    const auto doc = r.ok() ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json();
    const bool ok = doc.is_object();
    emit({FacebookEvent::Type::Request, !ok, path, ok ? r.body : std::string()});
  });
}

void GraphFacebook::showDialog(const std::string& action, const DialogParams& params) {
  Query q = Query::bare();
  q.add("access_token", token_);
  for (const auto& [k, v] : params)
    q.add(k, v);
  http_.get(
      graph_ + "dialog/" + action + q.str(), round_, [this, action](const engine::HttpResponse& r) {
        const auto doc = r.ok() ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json();
        // A dialog that could not be shown reads as one closed without a result.
        emit({FacebookEvent::Type::Dialog, false, action, textAt(doc, "result").value_or("")});
      });
}

std::string GraphFacebook::pictureUrl(const std::string& id, std::optional<int> size) const {
  std::string url = graph_ + id + "/picture";
  if (size) url += "?width=" + std::to_string(*size) + "&height=" + std::to_string(*size);
  return url;
}

}  // namespace lumora
