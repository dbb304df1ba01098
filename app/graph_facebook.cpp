/*
 * Speaks to the service with HTTP GETs under graph_ and reads JSON replies. login stores the token
 * that later requests and dialogs send, and replaces session_, the owner they are sent for, so
 * that replies to calls made before it are dropped.
 */
#include "app/graph_facebook.hpp"

#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/game_server.hpp"
#include "app/json_value.hpp"

namespace lumora {

namespace {

// Gives the reply's object, or null for a failed request, unreadable text or any other kind of
// JSON, so one is_object() test covers them all.
nlohmann::json objectOf(const engine::HttpResponse& r) {
  auto doc = r.ok() ? nlohmann::json::parse(r.body, nullptr, false) : nlohmann::json();
  return doc.is_object() ? doc : nlohmann::json();
}

}  // namespace

void GraphFacebook::login(const std::string& appId, const std::vector<std::string>& permissions,
                          engine::Owner owner, OnLogin onLogin, OnFail onFail) {
  session_ = std::make_shared<const int>(0);
  std::string scope;
  // Permissions "email" and "user_friends" give "email,user_friends", which add() encodes as
  // "email%2Cuser_friends".
  for (const auto& p : permissions)
    scope += (scope.empty() ? "" : ",") + p;
  Query q = Query::bare();
  q.add("client_id", appId).add("scope", scope);
  if (!loginHint_.empty()) q.add("login_hint", loginHint_);
  http_.get(graph_ + "dialog/oauth" + q.str(), lifetime_.owner(),
            [this, owner = std::move(owner), onLogin = std::move(onLogin),
             onFail = std::move(onFail)](const engine::HttpResponse& r) {
              const auto doc = objectOf(r);
              const auto token = textAt(doc, "access_token");
              const bool ok = token && !token->empty() && doc.contains("user_id");
              // A failed login leaves the earlier token in place.
              if (ok) token_ = *token;
              // The request runs under lifetime_, so the caller's owner is checked by hand, and
              // only after the token is stored.
              if (owner.expired()) return;
              if (ok) {
                if (onLogin) onLogin();
              } else if (onFail) {
                onFail();
              }
            });
}

void GraphFacebook::request(const std::string& path, engine::Owner owner, OnGraph onReply,
                            OnFail onFail) {
  const std::string address = graph_ + path + Query::bare().add("access_token", token_).str();
  // Two owners apply: session_ drops the reply after a new login, and guarded drops it once the
  // caller has gone. In both cases neither handler runs.
  http_.get(
      address, session_,
      engine::guarded(std::move(owner), [onReply = std::move(onReply), onFail = std::move(onFail)](
                                            const engine::HttpResponse& r) {
        const auto doc = objectOf(r);
        if (doc.is_object()) {
          if (onReply) onReply(doc);
        } else if (onFail) {
          onFail();
        }
      }));
}

void GraphFacebook::showDialog(const std::string& action, const DialogParams& params,
                               engine::Owner owner, OnDialog onResult, OnFail onFail) {
  Query q = Query::bare();
  q.add("access_token", token_);
  for (const auto& [k, v] : params)
    q.add(k, v);
  http_.get(graph_ + "dialog/" + action + q.str(), session_,
            engine::guarded(std::move(owner),
                            [onResult = std::move(onResult),
                             onFail = std::move(onFail)](const engine::HttpResponse& r) {
                              const auto doc = objectOf(r);
                              if (doc.is_object()) {
                                // An object without a "result" text counts as a dialog closed
                                // without an answer, not as a failure.
                                if (onResult) onResult(textAt(doc, "result").value_or(""));
                              } else if (onFail) {
                                onFail();
                              }
                            }));
}

namespace {

// An id as one path segment: a reply's id holding "/", "?" or ".." cannot name another address.
std::string pathSegment(std::string_view id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : id) {
    const auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up are encoded whatever isalnum says in the current locale. "." is encoded
    // too, unlike in url_encode, so "a/b.c" gives "a%2Fb%2Ec".
    if ((c < 0x80 && std::isalnum(c)) || c == '-' || c == '_') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

std::string GraphFacebook::pictureUrl(const std::string& id, std::optional<int> size) const {
  // Id 42 with size 50 gives graph_ followed by "42/picture?width=50&height=50"; without a size
  // the query is left out.
  std::string url = graph_ + pathSegment(id) + "/picture";
  if (size) url += "?width=" + std::to_string(*size) + "&height=" + std::to_string(*size);
  return url;
}

}  // namespace lumora
