#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumora::server {

struct HttpRequest {
  std::string method;
  std::string path;   // decoded path, without the query
  std::string query;  // raw query text after "?"
  std::string body;
  std::string contentType;
  std::string authorization;
  std::string cookie;
  std::string csrfToken;       // the X-CSRF-Token header
  std::string idempotencyKey;  // the Idempotency-Key header: one write, however often sent
  std::string remoteAddress;
  // The X-Request-Id header, as a proxy in front may set it.
  std::string requestId;
  // The request came through a proxy (it names a client in X-Forwarded-For or Forwarded).
  bool forwarded = false;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// The value of a hex digit of either case; -1 for any other character.
int hexValue(char c);

// Percent-decoding; "+" is a space, as in form bodies and queries. Answers nothing for a
// malformed escape.
std::optional<std::string> urlDecode(std::string_view text);
std::string urlEncode(std::string_view text);

// Key=value pairs of a query or form body, decoded; a key without "=" gets an empty value. The
// first of repeated keys wins. Answers nothing when an escape is malformed.
std::optional<std::map<std::string, std::string>> parseForm(std::string_view text);

}  // namespace lumora::server
