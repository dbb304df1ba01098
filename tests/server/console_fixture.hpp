/*
 * Lets a test play the operator's browser against a running server: requests go straight to the
 * server's handler, while game calls go through the helpers of the base fixture. Signing in stores
 * the session cookie and the CSRF token, and every later request carries both, so a test signs in
 * first and swaps the two fields to act as someone else. The remaining helpers read prices, audit
 * entries and prize rows back.
 */
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "admin/password_hash.hpp"
#include "storage/operators.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {

using nlohmann::json;

inline constexpr const char* kPassword = "correct horse battery";

// The operator console, asked in-process as the HTTP layer would hand requests over, beside the
// game's endpoints on loopback.
class ConsoleTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // The base set-up has to run first because it provides the server. The operator is committed
    // before a test can send its first sign-in.
    auto tx = server_->storage().begin(TxMode::Write);
    Operators(*tx).add("alice", hashPassword(kPassword), startMs);
    tx->commit();
  }

  HttpResponse send(const std::string& method, const std::string& target, const json& body = {},
                    const std::string& from = "127.0.0.1") {
    HttpRequest r;
    r.method = method;
    const auto q = target.find('?');
    r.path = target.substr(0, q);
    if (q != std::string::npos) r.query = target.substr(q + 1);
    if (method == "POST") {
      r.contentType = "application/json";
      // The default body is a null json, which would dump as "null", so an empty object goes out
      // instead.
      r.body = body.is_null() ? "{}" : body.dump();
    }
    r.cookie = cookie_;
    r.csrfToken = csrf_;
    r.remoteAddress = from;
    return server_->handle(r);
  }
  // Parsing with exceptions off turns a body that is not JSON into a discarded value instead of a
  // throw.
  static json body(const HttpResponse& r) { return json::parse(r.body, nullptr, false); }
  static std::string header(const HttpResponse& r, const std::string& name) {
    for (const auto& [k, v] : r.headers)
      if (k == name) return v;
    return "";
  }

  HttpResponse signIn(const std::string& password = kPassword,
                      const std::string& from = "127.0.0.1", const std::string& name = "alice") {
    HttpResponse r =
        send("POST", "/admin/api/sign-in", {{"name", name}, {"password", password}}, from);
    if (r.status == 200) {
      const std::string set = header(r, "Set-Cookie");
      // Only the part before the first ';' is sent back, as a browser would. A failed sign-in
      // leaves the earlier session in place.
      cookie_ = set.substr(0, set.find(';'));
      csrf_ = body(r)["csrf"];
    }
    return r;
  }

  std::string openapp() { return call("check-member.php", player)["openapp"]; }
  int shopPrice(int toolid) {
    const json shop = get("/load-shop.php?force&page=1&type=1&obj=16", login(player)).json();
    for (const auto& t : shop["tool"])
      if (t["toolid"] == toolid) return t["price"].get<int>();
    // A tool the shop does not list gives -1.
    return -1;
  }
  std::vector<std::string> auditActions() {
    std::vector<std::string> out;
    const json audit = body(send("GET", "/admin/api/audit"));
    for (const auto& e : audit["entries"])
      out.push_back(e["action"]);
    return out;
  }
  json toolsWithPrice(int toolid, int price) {
    json tools = sharedContent().document()["tools"];
    for (auto& t : tools)
      if (t["id"] == toolid) t["price"] = price;
    return tools;
  }

  json toolsSection() {
    // A section travels as JSON text inside the JSON answer, hence the second parse.
    return json::parse(
        body(send("GET", "/admin/api/content"))["sections"]["tools"].get<std::string>());
  }
  HttpResponse publish(const std::string& section, const json& value, std::int64_t version) {
    return send("POST", "/admin/api/content",
                {{"section", section}, {"value", value.dump()}, {"version", version}});
  }

  // A finisher's row on the prize page.
  json prizeRow(const std::string& fbid) {
    const json page = body(send("GET", "/admin/api/prizes"));
    for (const json& f : page["finishers"])
      if (f["fbid"] == fbid) return f;
    // Without a matching finisher this is a null json, on which contains() is false.
    return {};
  }

  std::string cookie_, csrf_;
};

}  // namespace lumora::server::testing
