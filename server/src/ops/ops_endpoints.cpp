#include "ops/ops_endpoints.hpp"

#include <nlohmann/json.hpp>

#include "facebook/token_crypto.hpp"

namespace lumora::server {

namespace {

HttpResponse json(const nlohmann::json& body, int status) {
  HttpResponse r{status, "application/json; charset=utf-8", body.dump(), {}};
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

bool loopback(const std::string& address) {
  return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

}  // namespace

OpsEndpoints::OpsEndpoints(const RequestMetrics& requests, const Readiness& readiness,
                           MoreFigures more, std::string metricsToken)
    : requests_(requests),
      readiness_(readiness),
      more_(std::move(more)),
      metricsToken_(std::move(metricsToken)) {}

HttpResponse OpsEndpoints::handle(const HttpRequest& request) const {
  if (request.method != "GET" && request.method != "HEAD") {
    HttpResponse r = json({{"status", "false"}, {"error", "only GET here"}}, 405);
    r.headers.emplace_back("Allow", "GET");
    return r;
  }
  if (request.path == "/healthz") return json({{"status", "ok"}}, 200);
  if (request.path == "/metrics") return metrics(request);
  const Readiness::Report r = readiness_.report();
  nlohmann::json body = {{"status", r.ready() ? "ready" : "unready"},
                         {"storage", r.storage ? "ok" : "failing"},
                         {"writer", r.writer ? "ok" : "stuck"}};
  if (r.facebookChecked) body["facebook"] = r.facebook ? "ok" : "unreachable";
  if (r.stopping) body["stopping"] = true;
  return json(body, r.ready() ? 200 : 503);
}

bool OpsEndpoints::mayReadMetrics(const HttpRequest& request) const {
  if (!metricsToken_.empty() && request.authorization.rfind("Bearer ", 0) == 0) {
    // Compared by digest, in constant time.
    if (sameDigest(tokenDigest(request.authorization.substr(7)), tokenDigest(metricsToken_))) {
      return true;
    }
  }
  // A proxy on this machine connects from loopback too: what it forwards is from outside.
  return loopback(request.remoteAddress) && !request.forwarded;
}

HttpResponse OpsEndpoints::metrics(const HttpRequest& request) const {
  if (!mayReadMetrics(request)) {
    HttpResponse r = json({{"status", "false"}, {"error", "the figures need a token"}}, 401);
    r.headers.emplace_back("WWW-Authenticate", "Bearer");
    return r;
  }
  PrometheusText out;
  requests_.write(out);
  if (more_) more_(out);
  return HttpResponse{
      200, PrometheusText::contentType, out.text(), {{"Cache-Control", "no-store"}}};
}

}  // namespace lumora::server
