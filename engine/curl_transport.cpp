/*
 * Runs HTTP requests on one libcurl multi handle without blocking. start() sets up a Transfer and
 * adds it, poll() moves the data along and delivers results, and elapse() counts the quiet time
 * that the libcurl callbacks reset through progressed. Completions are called from poll() alone:
 * elapse() only queues those of timed-out transfers in timedOut_.
 */
#include "engine/curl_transport.hpp"

#include <curl/curl.h>

#include <vector>

namespace engine {

// Lives on the heap because libcurl holds its raw address for the callbacks; moving the unique_ptr
// into transfers_ doesn't change that address.
struct CurlTransport::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  Completion done;
  std::string body;
  // Progress as elapse() sees it: set by libcurl's callbacks, cleared once counted.
  bool progressed = false;
  bool connected = false;
  double quietMs = 0;

  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

// Refusing the bytes (answering fewer than given) makes libcurl end the transfer with an error.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<CurlTransport::Transfer*>(user);
  const size_t n = size * count;
  // The body never grows past replyLimit, so the subtraction can't wrap. With a limit of 1000 and
  // 900 held, 100 more bytes fit and 101 are refused.
  if (n > t.request.replyLimit - t.body.size()) return 0;
  t.body.append(data, n);
  t.progressed = true;
  return n;
}

// The header text is ignored; its arrival merely counts as progress.
size_t headerLine(char*, size_t size, size_t count, void* user) {
  static_cast<CurlTransport::Transfer*>(user)->progressed = true;
  return size * count;
}

// Called once a connection is made or reused, before the request goes out.
int connectedTo(void* user, char*, char*, int, int) {
  auto& t = *static_cast<CurlTransport::Transfer*>(user);
  t.connected = true;
  t.progressed = true;
  return CURL_PREREQFUNC_OK;
}

// curl_global_init is not thread-safe; one transport per process does it once.
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

CurlTransport::CurlTransport() {
  static const CurlGlobal global;
  multi_ = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  // Each easy handle leaves the multi handle before Transfer's destructor cleans it up.
  // Completions still outstanding are dropped without being called.
  for (auto& [easy, t] : transfers_)
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  transfers_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::start(HttpRequest request, Completion done) {
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  // Moved in before the options are set, since libcurl doesn't copy the POST body and reads it
  // from t->request during the transfer.
  t->request = std::move(request);
  t->done = std::move(done);
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, headerLine);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, connectedTo);
  curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // A reply that announces more than it may have is refused before a byte of it is read.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.replyLimit));
  for (const auto& [k, v] : t->request.headers) {
    t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
  }
  if (t->request.method == HttpMethod::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->request.body.size()));
    t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
  }
  // Set after the POST branch, so that the list includes its Content-Type line.
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  transfers_.emplace(e, std::move(t));
}

void CurlTransport::elapse(double ms) {
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = *it->second;
    // Progress since the last call restarts the count, and this call's ms is then not added. With
    // 16 ms steps, the count after progress runs 0, 16, 32.
    t.quietMs = t.progressed ? 0 : t.quietMs + ms;
    t.progressed = false;
    // Before a connection is made the connect limit applies, afterwards the stall limit; both
    // measure silence, not total duration, so a slow but steady download goes on.
    const double limit = t.connected ? kStallTimeoutMs : kConnectTimeoutMs;
    if (t.quietMs < limit) {
      ++it;
      continue;
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->first);
    timedOut_.push_back(std::move(t.done));
    it = transfers_.erase(it);
  }
}

void CurlTransport::poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  std::vector<std::pair<Completion, HttpResponse>> finished;
  // A timed-out request gets a default-constructed response.
  for (auto& done : timedOut_)
    finished.emplace_back(std::move(done), HttpResponse{});
  timedOut_.clear();
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* e = msg->easy_handle;
    auto it = transfers_.find(e);
    // A transfer removed by elapse() is no longer in the map and has its completion queued
    // already.
    if (it == transfers_.end()) continue;
    HttpResponse r;
    r.transportOk = msg->data.result == CURLE_OK;
    long code = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
    r.status = static_cast<int>(code);
    // A failed transfer passes on no partial body.
    if (r.transportOk) r.body = std::move(it->second->body);
    // Everything needed from msg is read above, because removing the handle invalidates it.
    curl_multi_remove_handle(multi, e);
    finished.emplace_back(std::move(it->second->done), std::move(r));
    transfers_.erase(it);
  }
  // Completions may start new transfers, so they run once the bookkeeping is done.
  for (auto& [done, response] : finished)
    done(std::move(response));
}

void CurlTransport::wait(int ms) {
  // Returns at once when timed-out completions are waiting, so that the next poll() isn't held up
  // for up to ms.
  if (transfers_.empty() || !timedOut_.empty()) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
}

}  // namespace engine
