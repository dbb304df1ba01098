/*
 * Serves the operator console. handle() queues a request on the service threads, answer() repeats
 * it when a transaction must be run again, and answerOnce() does the work: console files first,
 * then body checks, sign-in, session, CSRF token, endpoint and role, in that order. Endpoint
 * handlers come from the table filled in the constructor and get their data through an
 * AdminContext. Sessions are stored and looked up by the digest of their id, while the id itself
 * travels in the cookie. Sign-in attempts also pass through a limiter that all requests share.
 */
#include "admin/admin_console.hpp"

#include <iostream>

#include "admin/console_files.hpp"
#include "admin/finisher_csv.hpp"
#include "admin/password_hash.hpp"
#include "admin/thai_time.hpp"
#include "facebook/token_crypto.hpp"
#include "storage/audit_log.hpp"
#include "storage/operators.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

constexpr const char* kCookieName = "lumora_console";

// The console is never framed, cached or read as another type, and runs only its own script.
void secureHeaders(HttpResponse& r) {
  r.headers.emplace_back("Cache-Control", "no-store");
  r.headers.emplace_back("X-Content-Type-Options", "nosniff");
  r.headers.emplace_back("X-Frame-Options", "DENY");
  r.headers.emplace_back("Referrer-Policy", "no-referrer");
  r.headers.emplace_back("Content-Security-Policy",
                         "default-src 'self'; img-src 'self'; style-src 'self'; "
                         "script-src 'self'; frame-ancestors 'none'; form-action 'self'");
}

// Walks the cookie pairs and compares the name only at the start of each, so a longer name that
// ends the same way does not match. For "a=1; lumora_console=abc" the first pair ends at 3, the
// separators are skipped to 5, and the 15 characters of the key are cut off to give "abc". No
// match gives an empty string, which answerOnce() takes as not signed in.
std::string sessionIdFrom(const std::string& cookieHeader) {
  const std::string key = std::string(kCookieName) + "=";
  std::size_t at = 0;
  while (at < cookieHeader.size()) {
    while (at < cookieHeader.size() && (cookieHeader[at] == ' ' || cookieHeader[at] == ';'))
      ++at;
    // For the last pair find() gives npos, which min() turns into the end of the header.
    const std::size_t end = std::min(cookieHeader.find(';', at), cookieHeader.size());
    if (cookieHeader.compare(at, key.size(), key) == 0) {
      return cookieHeader.substr(at + key.size(), end - at - key.size());
    }
    at = end;
  }
  return {};
}

OperatorRole neededRole(const AdminEndpoint& e) {
  switch (e.needs) {
    case Needs::Viewer:
      return OperatorRole::Viewer;
    case Needs::Editor:
      return OperatorRole::Editor;
    case Needs::Admin:
      return OperatorRole::Admin;
    case Needs::ByMethod:
      break;
  }
  // Reached only for ByMethod: a GET needs a Viewer, any other method an Editor.
  return e.method == "GET" ? OperatorRole::Viewer : OperatorRole::Editor;
}

// A prefix match, so that a charset parameter after the type is accepted too.
bool isJson(const std::string& contentType) {
  return contentType.rfind("application/json", 0) == 0;
}

}  // namespace

// A field of another type is refused just like an absent one, but an empty string passes. The
// exception becomes a 400 in answerOnce().
std::string AdminContext::bodyText(const std::string& key) const {
  if (!body.is_object() || !body.contains(key) || !body[key].is_string()) {
    throw AdminBadRequest("\"" + key + "\" is missing");
  }
  return body[key].get<std::string>();
}

HttpResponse adminJson(const json& body, int status) {
  // The replace handler puts a substitute character in place of invalid UTF-8, where the default
  // would make dump() throw and lose the whole answer.
  return HttpResponse{status,
                      "application/json; charset=utf-8",
                      body.dump(-1, ' ', false, json::error_handler_t::replace),
                      {}};
}

HttpResponse adminError(int status, const std::string& message) {
  return adminJson({{"error", message}}, status);
}

HttpResponse csvDownload(const std::vector<std::vector<std::string>>& rows, const std::string& stem,
                         std::int64_t nowMs) {
  const std::string name = stem + "-" + thaiDateText(thaiDay(nowMs)) + ".csv";
  return HttpResponse{200,
                      "text/csv; charset=utf-8",
                      csvTable(rows),
                      {{"Content-Disposition", "attachment; filename=\"" + name + "\""}}};
}

// The "csrf:" prefix makes the digest's input differ from the bare session id, so the token the
// page holds is not the digest the session is stored under.
std::string csrfTokenFor(const std::string& sessionId) {
  return tokenDigest("csrf:" + sessionId);
}

AdminConsole::AdminConsole(Storage& storage, LiveContent& content, CampaignFlag& campaign,
                           const GameContext& game, ServiceCalls& calls, AdminOptions options,
                           std::string contentFileDigest)
    : storage_(storage),
      content_(content),
      campaign_(campaign),
      game_(game),
      calls_(calls),
      options_(options),
      contentFileDigest_(std::move(contentFileDigest)),
      limiter_(options.signInLimits) {
  for (auto group : {campaignAdminEndpoints, playerAdminEndpoints, contentAdminEndpoints,
                     prizeAdminEndpoints, participantAdminEndpoints, operatorAdminEndpoints}) {
    for (AdminEndpoint& e : group()) {
      // The key is copied out before the endpoint is moved from. emplace() keeps the first entry,
      // so a second endpoint with the same method and path would be ignored.
      auto key = std::make_pair(e.method, e.path);
      endpoints_.emplace(std::move(key), std::move(e));
    }
  }
}

bool AdminConsole::isAdminPath(const std::string& path) {
  // The slash in the prefix keeps out paths such as "/administrator".
  return path == "/admin" || path.rfind("/admin/", 0) == 0;
}

void AdminConsole::handle(const HttpRequest& request, const HttpReply& reply) {
  // The job may run after handle() has returned, so it holds its own copies of the request and the
  // reply callback.
  const bool taken = calls_.post([this, request, reply] {
    try {
      reply(answer(request));
    } catch (const std::exception& e) {
      std::cerr << "lumora-server: console request failed: " << e.what() << "\n";
      reply(adminError(500, "internal error"));
    }
  });
  // A refused job never runs, so the reply has to be given here, on the calling thread.
  if (!taken) {
    HttpResponse busy = adminError(503, "busy; try again");
    busy.headers.emplace_back("Retry-After", "5");
    reply(std::move(busy));
  }
}

std::string AdminConsole::cookie(const std::string& value, std::int64_t maxAgeSeconds) const {
  std::string c =
      std::string(kCookieName) + "=" + value +
      "; Path=/admin; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(maxAgeSeconds);
  if (options_.behindTls) c += "; Secure";
  return c;
}

HttpResponse AdminConsole::answer(const HttpRequest& request) {
  for (int round = 1;; ++round) {
    std::optional<HttpResponse> trouble;
    try {
      return answerOnce(request);
    } catch (const RetryNeeded&) {
      // Another transaction got there first; nothing of this one was kept.
      if (round < kTransactionRounds) {
        pauseBeforeRound(round + 1);
        continue;
      }
      trouble = adminError(503, "busy; try again");
    } catch (const StorageUnavailable& e) {
      trouble = adminError(503, e.what());
    }
    trouble->headers.emplace_back("Retry-After", "5");
    // answerOnce() threw before it could add these headers, so they are added here.
    secureHeaders(*trouble);
    return *trouble;
  }
}

HttpResponse AdminConsole::answerOnce(const HttpRequest& request) {
  // The checks sit in a lambda called on the spot, so that each early return still passes through
  // secureHeaders() below.
  HttpResponse response = [&]() -> HttpResponse {
    // Console files are served before the session check, since the sign-in page must load for
    // someone who has no session yet.
    if (const ConsoleFile* file = consoleFile(request.path)) {
      if (request.method != "GET") return adminError(405, "only GET here");
      return HttpResponse{200, file->contentType, file->body, {}};
    }
    json body;
    if (request.method == "POST") {
      // A form cannot send JSON across sites without asking first, which the console never
      // allows: one more wall besides the token.
      if (!isJson(request.contentType)) return adminError(415, "send JSON");
      // An empty body counts as an empty object, so actions without fields need not send one. With
      // exceptions off, parse() marks bad input as discarded, which the next line turns into a
      // 400.
      body = request.body.empty() ? json::object() : json::parse(request.body, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return adminError(400, "malformed JSON");
    } else if (request.method != "GET") {
      return adminError(405, "GET or POST");
    }
    if (request.path == "/admin/api/sign-in" && request.method == "POST") {
      return signIn(request, body);
    }
    const std::string sessionId = sessionIdFrom(request.cookie);
    const std::int64_t now = game_.clock.nowMs();
    std::optional<OperatorAccount> account;
    const std::string sessionDigest = sessionId.empty() ? "" : tokenDigest(sessionId);
    if (!sessionId.empty()) {
      // The block ends this read transaction before an endpoint handler opens its own.
      auto tx = storage_.begin(TxMode::Read);
      account = Operators(*tx).sessionAccount(sessionDigest, now);
    }
    if (!account) return adminError(401, "sign in first");
    const std::string* operatorName = &account->name;
    // The expected token is worked out again from the session id in the cookie, so nothing has to
    // be looked up. GET requests are exempt, so a GET endpoint must not change anything.
    if (request.method != "GET" && !sameDigest(request.csrfToken, csrfTokenFor(sessionId))) {
      return adminError(403, "the page is out of date; reload it");
    }
    if (request.path == "/admin/api/session" && request.method == "GET") {
      return adminJson({{"operator", *operatorName},
                        {"role", roleName(account->role)},
                        {"csrf", csrfTokenFor(sessionId)}});
    }
    if (request.path == "/admin/api/sign-out" && request.method == "POST") {
      return signOut(sessionId, *operatorName);
    }
    // The method is part of the key, so a known path asked for with the wrong method gives 404
    // too.
    auto it = endpoints_.find({request.method, request.path});
    if (it == endpoints_.end()) return adminError(404, "not found");
    const auto query = parseForm(request.query);
    if (!query) return adminError(400, "malformed query");
    // This comparison relies on OperatorRole being ordered from the least role to the greatest.
    if (account->role < neededRole(it->second)) {
      return adminError(403, "your role (" + roleName(account->role) + ") may not do this");
    }
    // The context holds references to locals of this call, so a handler must not keep it beyond
    // its return.
    AdminContext ctx{
        storage_,      content_,      campaign_,     game_,  contentEdits_, contentFileDigest_,
        *operatorName, account->role, sessionDigest, *query, body,          now};
    try {
      return it->second.handle(ctx);
    } catch (const AdminBadRequest& e) {
      return adminError(400, e.what());
    }
  }();
  secureHeaders(response);
  return response;
}

// Made on first use and then kept; call_once lets several service threads ask at the same time
// while one computes it. signIn() also demands a real account, so a match with this hash would not
// let anyone in.
const std::string& AdminConsole::decoyHash() {
  std::call_once(decoyOnce_, [this] { decoyHash_ = hashPassword(newSessionId()); });
  return decoyHash_;
}

HttpResponse AdminConsole::signIn(const HttpRequest& request, const json& body) {
  const auto field = [&](const char* key) {
    // A missing field and one that is not text both read as empty, and the check below refuses
    // them.
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : "";
  };
  const std::string name = field("name"), password = field("password");
  if (name.empty() || password.empty()) return adminError(400, "name and password, please");
  const std::int64_t now = game_.clock.nowMs();
  const std::string& from = request.remoteAddress;
  // Once begin() lets an attempt through, it must be closed by failed() or succeeded(); the catch
  // below does so even when storage or hashing throws.
  if (auto wait = limiter_.begin(name, from, now)) {
    HttpResponse r = adminError(429, "too many failed sign-ins; try again later");
    // Milliseconds are rounded up to whole seconds, so the client does not return early: 1500
    // gives 2, and 1 gives 1.
    r.headers.emplace_back("Retry-After", std::to_string((*wait + 999) / 1000));
    return r;
  }
  std::optional<OperatorAccount> account;
  bool matches = false;
  try {
    {
      // The read transaction is closed before the slow password check, so it is not held open
      // meanwhile.
      auto tx = storage_.begin(TxMode::Read);
      account = Operators(*tx).account(name);
    }
    // An unknown name costs one password check too, so the time taken tells nothing about
    // which names exist.
    matches = passwordMatches(account ? account->passwordHash : decoyHash(), password);
  } catch (...) {
    limiter_.failed(name, from, now);
    throw;
  }
  // A disabled account gets the same answer as a wrong password, and only after the password check
  // has run.
  if (!account || !matches || account->disabled) {
    const bool locked = limiter_.failed(name, from, now);
    // An unknown name is not written down: it may be a password typed in the wrong field.
    const std::string who = account ? name : "";
    const std::string detail = (account ? "from " : "an unknown name from ") + from;
    auto tx = storage_.begin(TxMode::Write);
    AuditLog audit(*tx);
    audit.add(who, now, "sign-in failed", detail);
    if (locked) audit.add(who, now, "sign-in locked", detail);
    tx->commit();
    return adminError(401, "wrong name or password");
  }
  limiter_.succeeded(name, from);
  const std::string sessionId = newSessionId();
  {
    auto tx = storage_.begin(TxMode::Write);
    Operators operators(*tx);
    operators.purgeExpiredSessions(now);
    // Only the digest is stored; the id goes to the browser alone. Purge, new session and audit
    // entry share one commit, so none is kept without the others.
    operators.openSession(tokenDigest(sessionId), name, now, now + options_.sessionMs);
    AuditLog(*tx).add(name, now, "signed in");
    tx->commit();
  }
  HttpResponse r = adminJson(
      {{"operator", name}, {"role", roleName(account->role)}, {"csrf", csrfTokenFor(sessionId)}});
  // The cookie lasts as long as the stored session: the default 28,800,000 ms becomes a Max-Age of
  // 28800 seconds.
  r.headers.emplace_back("Set-Cookie", cookie(sessionId, options_.sessionMs / 1000));
  return r;
}

HttpResponse AdminConsole::signOut(const std::string& sessionId, const std::string& name) {
  auto tx = storage_.begin(TxMode::Write);
  Operators(*tx).closeSession(tokenDigest(sessionId));
  AuditLog(*tx).add(name, game_.clock.nowMs(), "signed out");
  tx->commit();
  HttpResponse r = adminJson({{"done", true}});
  // An empty value with Max-Age 0 makes the browser drop the cookie; it goes through cookie() so
  // that the name and path match the one set at sign-in.
  r.headers.emplace_back("Set-Cookie", cookie("", 0));
  return r;
}

}  // namespace lumora::server
