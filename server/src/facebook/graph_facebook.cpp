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

// GET the address; the parsed JSON of a 200 reply, or nothing.
std::optional<nlohmann::json> getJson(const std::string& url) {
  auto address = parseAddress(url);
  if (!address) return std::nullopt;
  try {
    net::io_context ioc;
    net::ip::tcp::resolver resolver(ioc);
    beast::tcp_stream stream(ioc);
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(resolver.resolve(address->host, address->port));
    http::request<http::empty_body> req{http::verb::get, address->path, 11};
    req.set(http::field::host, address->host);
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(4 * 1024 * 1024);  // refuse absurd replies
    http::read(stream, buffer, parser);
    beast::error_code ignored;
    stream.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    if (parser.get().result() != http::status::ok) return std::nullopt;
    auto parsed = nlohmann::json::parse(parser.get().body(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
  } catch (const std::exception&) {
    return std::nullopt;  // unreachable, timed out or not HTTP: the service could not be asked
  }
}

}  // namespace

bool GraphFacebook::supports(const std::string& url) {
  return parseAddress(url).has_value();
}

void GraphFacebook::purgeStale(Storage& storage, std::int64_t nowMs, int cacheSeconds) {
  constexpr std::int64_t batch = 500;
  for (;;) {
    auto tx = storage.begin(TxMode::Write);
    const std::int64_t n = TokenChecks(*tx).purgeBefore(nowMs - cacheSeconds * 1000LL, batch);
    tx->commit();
    if (n < batch) return;
  }
}

GraphFacebook::GraphFacebook(std::string baseUrl, int cacheSeconds)
    : baseUrl_(std::move(baseUrl)), cacheSeconds_(cacheSeconds) {
  if (!baseUrl_.empty() && baseUrl_.back() != '/') baseUrl_ += '/';
}

std::optional<std::string> GraphFacebook::userForToken(Transaction& tx, const std::string& token,
                                                       std::int64_t nowMs) {
  const std::string digest = tokenDigest(token);
  TokenChecks checks(tx);
  auto cached = checks.find(digest);
  if (cached && sameDigest(cached->digest, digest) &&
      nowMs - cached->checkedAtMs < cacheSeconds_ * 1000LL) {
    return cached->fbid;
  }
  tx.requireWrite();
  auto me = getJson(baseUrl_ + "me?access_token=" + urlEncode(token));
  if (!me || !me->contains("id") || !(*me)["id"].is_string()) {
    checks.forget(digest);
    return std::nullopt;
  }
  const std::string id = (*me)["id"].get<std::string>();
  checks.record(digest, id, nowMs);
  return id;
}

std::optional<std::vector<std::string>> GraphFacebook::friendsOf(Transaction&,
                                                                 const std::string& token,
                                                                 const std::string&) {
  auto reply = getJson(baseUrl_ + "me/friends?limit=5000&access_token=" + urlEncode(token));
  if (!reply || !reply->contains("data") || !(*reply)["data"].is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& entry : (*reply)["data"]) {
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) {
      out.push_back(entry["id"].get<std::string>());
    }
  }
  return out;
}

}  // namespace lumora::server
