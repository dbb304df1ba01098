/*
 * Asks the Facebook service over HTTP whose token it is and who the user's friends are, and
 * remembers what it learns of tokens. known() reads only the refusals in memory and the checks in
 * the database. When it says Unknown, check() makes the call and fills one of the two for the next
 * known(), both keyed by the token's digest. Each call goes through get(), which blocks its thread
 * until an answer or the timeout.
 */
#include "facebook/graph_facebook.hpp"

#include <utility>  // before Asio, whose awaitable.hpp needs std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include "facebook/token_crypto.hpp"
#include "http/http_types.hpp"
#include "storage/token_checks.hpp"

namespace lumora::server {

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

struct Address {
  std::string host;
  std::string port;
  std::string path;  // begins with "/"
};

// After the scheme, host:8080/graph/ gives port 8080 and path /graph/, while a bare host gives
// port 80 and path /. Nothing comes back for another scheme, an empty host, or a colon with no
// port after it.
std::optional<Address> parseAddress(const std::string& url) {
  constexpr std::string_view scheme = "http://";
  if (url.rfind(scheme, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  Address a;
  a.path = slash == std::string::npos ? "/" : rest.substr(slash);
  const std::size_t colon = authority.rfind(':');
  a.host = authority.substr(0, colon);
  a.port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
  if (a.host.empty() || a.port.empty()) return std::nullopt;
  return a;
}

struct Answer {
  unsigned status = 0;
  nlohmann::json body;  // null unless a JSON object
};

// GET the address within the time; nothing when no answer came. The exchange runs on an event
// loop of its own, so that the one deadline covers every step of it.
std::optional<Answer> get(const std::string& url, std::chrono::milliseconds timeout) {
  auto address = parseAddress(url);
  if (!address) return std::nullopt;
  net::io_context ioc;
  net::ip::tcp::resolver resolver(ioc);
  beast::tcp_stream stream(ioc);
  http::request<http::empty_body> req{http::verb::get, address->path, 11};
  req.set(http::field::host, address->host);
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(4 * 1024 * 1024);  // refuse absurd replies
  // Set only by the last handler, so an error at any step, or time running out, leaves it false.
  bool read = false;
  stream.expires_after(timeout);
  // Each step starts the next only on success. The handlers hold references to the locals here,
  // which works because they run on this thread, inside run_for().
  resolver.async_resolve(address->host, address->port, [&](beast::error_code ec, auto results) {
    if (ec) return;
    stream.async_connect(results, [&](beast::error_code ec, auto) {
      if (ec) return;
      http::async_write(stream, req, [&](beast::error_code ec, std::size_t) {
        if (ec) return;
        http::async_read(stream, buffer, parser,
                         [&](beast::error_code ec, std::size_t) { read = !ec; });
      });
    });
  });
  ioc.run_for(timeout);
  if (!read) return std::nullopt;
  auto parsed = nlohmann::json::parse(parser.get().body(), nullptr, false);
  // A body that is not an object still counts as an answer: the status is kept and the body
  // becomes null.
  if (parsed.is_discarded() || !parsed.is_object()) parsed = nullptr;
  return Answer{parser.get().result_int(), std::move(parsed)};
}

}  // namespace

bool GraphFacebook::supports(const std::string& url) {
  return parseAddress(url).has_value();
}

bool GraphFacebook::reachable(std::chrono::milliseconds timeout) {
  // Any answer of HTTP will do: the service is there to ask.
  return get(options_.baseUrl, timeout).has_value();
}

// A batch that comes back short ends the loop: 1,200 old checks go as 500, 500 and 200, and other
// writers can get in between.
void GraphFacebook::purgeStale(Storage& storage, std::int64_t nowMs, int cacheSeconds) {
  constexpr std::int64_t batch = 500;
  for (;;) {
    const std::int64_t n = inTransaction(storage, TxMode::Write, [&](Transaction& tx) {
      return TokenChecks(tx).purgeBefore(nowMs - cacheSeconds * 1000LL, batch);
    });
    if (n < batch) return;
  }
}

GraphFacebook::GraphFacebook(Options options, Storage& storage)
    : options_(std::move(options)),
      storage_(storage),
      refusals_(options_.refusalSeconds * 1000LL, 100'000) {
  // The paths are appended as they stand: without the slash, /graph would turn into /graphme.
  if (!options_.baseUrl.empty() && options_.baseUrl.back() != '/') options_.baseUrl += '/';
}

KnownToken GraphFacebook::known(Transaction& tx, const std::string& token, std::int64_t nowMs) {
  const std::string digest = tokenDigest(token);
  if (refusals_.has(digest, nowMs)) return {KnownToken::State::Refused, {}};
  auto cached = TokenChecks(tx).find(digest);
  // With cacheSeconds at 3600, a check 3,599,999 ms old still counts and one of 3,600,000 ms does
  // not.
  if (cached && sameDigest(cached->digest, digest) &&
      nowMs - cached->checkedAtMs < options_.cacheSeconds * 1000LL) {
    return {KnownToken::State::Valid, cached->fbid};
  }
  return {KnownToken::State::Unknown, {}};
}

KnownToken GraphFacebook::check(const std::string& token, std::int64_t nowMs) {
  auto reply = get(options_.baseUrl + "me?access_token=" + urlEncode(token), options_.timeout);
  // Only an answer is remembered; a service that could not answer is asked again next time.
  if (!reply || reply->status >= 500) return {KnownToken::State::Unknown, {}};
  const std::string digest = tokenDigest(token);
  // The body must be an object before value() is called, which throws on other JSON types.
  const nlohmann::json id = reply->status == 200 && reply->body.is_object()
                                ? reply->body.value("id", nlohmann::json())
                                : nlohmann::json();
  if (!id.is_string()) {
    refusals_.add(digest, nowMs);
    // Without this, a stored check still within cacheSeconds would make known() say Valid again
    // once the refusal ran out.
    inTransaction(storage_, TxMode::Write,
                  [&](Transaction& tx) { TokenChecks(tx).forget(digest); });
    return {KnownToken::State::Refused, {}};
  }
  inTransaction(storage_, TxMode::Write, [&](Transaction& tx) {
    TokenChecks(tx).record(digest, id.get<std::string>(), nowMs);
  });
  return {KnownToken::State::Valid, id.get<std::string>()};
}

// An empty data array gives an empty list, which is not the same as nothing. Entries without a
// string id are skipped.
std::optional<std::vector<std::string>> GraphFacebook::friendsOf(const std::string& token,
                                                                 const std::string&) {
  auto reply = get(options_.baseUrl + "me/friends?limit=5000&access_token=" + urlEncode(token),
                   options_.timeout);
  if (!reply || reply->status != 200 || !reply->body.is_object()) return std::nullopt;
  const auto data = reply->body.find("data");
  if (data == reply->body.end() || !data->is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& entry : *data) {
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) {
      out.push_back(entry["id"].get<std::string>());
    }
  }
  return out;
}

}  // namespace lumora::server
