/*
 * Runs a real server inside the test process and talks to it over loopback HTTP. SetUp builds the
 * folder, clock, database and server in that order, and TearDown takes the server down before what
 * it stands on. Requests pass through send; login keeps each user's token for call to reuse, while
 * sql and sqlInt skip HTTP and work on the server's own storage.
 */
#include "test_server.hpp"

#include <unistd.h>

#include <algorithm>

#include "storage/storage.hpp"
#include "stored_records.hpp"

namespace lumora::server::testing {

namespace {

Reply send(unsigned short port, const std::string& method, const std::string& target,
           const std::string& body, const std::string& token) {
  auto reply = LoopbackClient(port).request(
      {.method = method, .target = target, .token = token, .body = body, .form = method == "POST"});
  // EXPECT records the failure without stopping the test; the caller then gets a default Reply
  // instead of reading a missing value.
  EXPECT_TRUE(reply) << method << " " << target << ": no answer";
  return reply.value_or(Reply{});
}

}  // namespace

Reply httpGet(unsigned short port, const std::string& target, const std::string& token) {
  return send(port, "GET", target, "", token);
}

Reply httpPost(unsigned short port, const std::string& target, const std::string& body,
               const std::string& token) {
  return send(port, "POST", target, body, token);
}

const Content& sharedContent() {
  // Loaded on first use and then shared by the servers of this process; being const, it cannot
  // carry changes from one test to another.
  static const Content content = Content::load(LUMORA_CONTENT_FILE);
  return content;
}

void ServerTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // A parameterised test's name has slashes in it; the folder is one level all the same.
  std::string name = std::string(info->test_suite_name()) + "-" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  dir_ = std::filesystem::temp_directory_path() /
         ("lumora-test-" + std::to_string(::getpid()) + "-" + name);
  // Process ids are reused, so a folder left by an earlier run could otherwise bring its old
  // database along.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  clock_ = std::make_shared<ManualClock>(startMs);
  ServerOptions options;
  // Port 0 lets the system pick a free one, so test processes can run side by side; port() tells
  // which it was.
  options.http.port = 0;
  options.http.threads = 2;
  database_ = std::make_unique<TestDatabase>(dir_, "test");
  options.dbPath = database_->address();
  options.demo = true;
  options.standIn = true;
  options.clock = clock_;
  options.random = std::make_shared<SeededRandom>(seed);
  // The tests' clock stands still, so a bucket would never refill: the limit's own test sets it.
  options.settings.rate_limit_burst = 0;
  // Readiness is looked at once, at start: a test that counts what the Facebook service is asked
  // sees no probe of it.
  options.readinessEvery = std::chrono::hours(1);
  // Runs after the defaults so that a fixture can replace them, and before the options are moved
  // into the server.
  configure(options);
  server_ = std::make_unique<Server>(std::move(options), sharedContent());
  server_->start();
}

void ServerTest::TearDown() {
  // The server goes first because it uses the database, and the folder last because an SQLite file
  // lives in it.
  server_.reset();
  database_.reset();
  std::filesystem::remove_all(dir_);
}

std::string ServerTest::login(const std::string& userId) const {
  auto it = tokens_.find(userId);
  if (it != tokens_.end()) return it->second;
  Reply r = get("/graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=" + userId, "");
  EXPECT_EQ(r.status, 200) << r.body;
  const std::string token = r.json().value("access_token", "");
  tokens_[userId] = token;
  return token;
}

nlohmann::json ServerTest::call(const std::string& endpoint, const std::string& userId,
                                const std::string& rest) const {
  // `rest` must begin with "&". A test that expects a status other than 200 should use get, as
  // this records a failure.
  Reply r = get("/" + endpoint + "?force&fbid=" + userId + rest, login(userId));
  EXPECT_EQ(r.status, 200) << endpoint << ": " << r.body;
  return r.json();
}

void ServerTest::sql(const std::string& statement, const std::vector<Value>& params) {
  storeSql(server_->storage(), statement, params);
}

std::int64_t ServerTest::sqlInt(const std::string& query, const std::vector<Value>& params) {
  return storedInt(server_->storage(), query, params);
}

}  // namespace lumora::server::testing
