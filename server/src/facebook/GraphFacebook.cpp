/*
 * Asks the Graph API over libcurl whose token it is and who the user's friends are. An identity is
 * looked up first in the token_checks table, by the token's hash, and the network is asked only
 * when no fresh row is found. Answers that are not a JSON object from a 200 reply count as no
 * answer.
 */
#include "facebook/GraphFacebook.hpp"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "facebook/Sha256.hpp"
#include "http/HttpTypes.hpp"

namespace lumora::server {

namespace {

// libcurl may call this many times for one body, so the limit is on the total gathered. Returning
// fewer bytes than were offered makes the transfer fail, and getJson then returns nothing.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* out) {
  auto* body = static_cast<std::string*>(out);
  if (body->size() + size * count > 4 * 1024 * 1024) return 0;  // refuse absurd replies
  body->append(data, size * count);
  return size * count;
}

// GET the address; the parsed JSON of a 200 reply, or nothing.
std::optional<nlohmann::json> getJson(const std::string& url) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return std::nullopt;
  std::string body;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
  // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a process with
  // several threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  if (curl_easy_perform(curl.get()) != CURLE_OK) return std::nullopt;
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return std::nullopt;
  // With exceptions turned off, malformed JSON comes back as a discarded value, tested on the next
  // line.
  auto parsed = nlohmann::json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

}  // namespace

GraphFacebook::GraphFacebook(std::string baseUrl, int cacheSeconds)
    : baseUrl_(std::move(baseUrl)), cacheSeconds_(cacheSeconds) {
  // The callers append "me..." directly, so a base that is not empty must end in a slash.
  if (!baseUrl_.empty() && baseUrl_.back() != '/') baseUrl_ += '/';
}

std::optional<std::string> GraphFacebook::userForToken(Transaction& tx, const std::string& token,
                                                       std::int64_t nowMs) {
  const std::string hash = sha256Hex(token);
  auto cached =
      tx.queryOne("SELECT fbid, checked_at FROM token_checks WHERE token_hash = ?", {hash});
  // The age is compared in milliseconds: 3600 cache seconds allow rows younger than 3,600,000 ms.
  // At exactly that age the service is asked again.
  if (cached && nowMs - cached->integer(1) < cacheSeconds_ * 1000LL) return cached->text(0);
  // From here on the row is either deleted or written, so a writer is required before the network
  // call is spent.
  tx.requireWrite();
  auto me = getJson(baseUrl_ + "me?access_token=" + urlEncode(token));
  if (!me || !me->contains("id") || !(*me)["id"].is_string()) {
    tx.execute("DELETE FROM token_checks WHERE token_hash = ?", {hash});
    return std::nullopt;
  }
  const std::string id = (*me)["id"].get<std::string>();
  // A token seen before has its row renewed in place, which restarts its cache time.
  tx.execute(
      "INSERT INTO token_checks (token_hash, fbid, checked_at) VALUES (?, ?, ?) "
      "ON CONFLICT (token_hash) DO UPDATE SET fbid = excluded.fbid, checked_at = "
      "excluded.checked_at",
      {hash, id, nowMs});
  return id;
}

std::optional<std::vector<std::string>> GraphFacebook::friendsOf(Transaction&,
                                                                 const std::string& token,
                                                                 const std::string&) {
  auto reply = getJson(baseUrl_ + "me/friends?limit=5000&access_token=" + urlEncode(token));
  if (!reply || !reply->contains("data") || !(*reply)["data"].is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& entry : (*reply)["data"]) {
    // Entries without a text id are skipped; the rest of the list still counts.
    if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) {
      out.push_back(entry["id"].get<std::string>());
    }
  }
  return out;
}

}  // namespace lumora::server
