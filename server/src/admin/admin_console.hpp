#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "admin/admin_context.hpp"
#include "admin/sign_in_limiter.hpp"
#include "facebook/service_calls.hpp"
#include "http/http_server.hpp"

namespace lumora::server {

struct AdminOptions {
  // The server is reached through TLS: the session cookie is marked Secure.
  bool behindTls = false;
  std::int64_t sessionMs = 8LL * 60 * 60 * 1000;
  SignInLimiter::Limits signInLimits;
};

// The operator console under /admin: its page, and a JSON API behind an operator's session.
// Nothing but the page itself and the sign-in answers without a session; every request that
// changes something carries the session's CSRF token. The game's bearer tokens mean nothing
// here. Requests run on the service threads, never on a thread serving HTTP, since checking a
// password takes a while on purpose.
class AdminConsole {
 public:
  AdminConsole(Storage& storage, LiveContent& content, CampaignFlag& campaign,
               const GameContext& game, ServiceCalls& calls, AdminOptions options,
               std::string contentFileDigest);

  static bool isAdminPath(const std::string& path);
  void handle(const HttpRequest& request, const HttpReply& reply);
  // Answers on the calling thread, running the request again while the database asks for that.
  HttpResponse answer(const HttpRequest& request);

 private:
  HttpResponse answerOnce(const HttpRequest& request);
  HttpResponse signIn(const HttpRequest& request, const nlohmann::json& body);
  HttpResponse signOut(const std::string& sessionId, const std::string& name);
  // The hash an unknown name is checked against.
  const std::string& decoyHash();
  std::string cookie(const std::string& value, std::int64_t maxAgeSeconds) const;

  Storage& storage_;
  LiveContent& content_;
  CampaignFlag& campaign_;
  const GameContext& game_;
  ServiceCalls& calls_;
  const AdminOptions options_;
  const std::string contentFileDigest_;
  SignInLimiter limiter_;
  std::once_flag decoyOnce_;
  std::string decoyHash_;
  std::mutex contentEdits_;
  std::map<std::pair<std::string, std::string>, AdminEndpoint> endpoints_;
};

// The CSRF token of a session: derived from its id, so nothing more is stored, and useless
// without the session cookie it goes with.
std::string csrfTokenFor(const std::string& sessionId);

}  // namespace lumora::server
