#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "loopback_client.hpp"
#include "server.hpp"
#include "test_database.hpp"

namespace lumora::server::testing {

inline constexpr const char* player = "100000000000001";    // demo: registered, mid-run in zone 1
inline constexpr const char* newcomer = "100000000000002";  // demo: signed in only
inline constexpr const char* finisher = "100000000000010";  // demo: finished zone 4

// 2027-03-01 10:00 in Thailand, well inside the campaign.
inline constexpr std::int64_t startMs = 1803870000000;
// Every test server draws from this seed.
inline constexpr std::uint64_t seed = 2027;

// A small blocking HTTP client for loopback.
Reply httpGet(unsigned short port, const std::string& target, const std::string& token = "");
Reply httpPost(unsigned short port, const std::string& target, const std::string& body,
               const std::string& token = "");

const Content& sharedContent();

// The real server on a free loopback port, with the demo world, a database of its own and a
// clock the test moves.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Extra settings before the server starts; override in a fixture.
  virtual void configure(ServerOptions&) {}

  unsigned short port() const { return server_->port(); }
  Reply get(const std::string& target, const std::string& token) const {
    return httpGet(port(), target, token);
  }
  // Signs the user in through the stand-in and answers the token.
  std::string login(const std::string& userId) const;
  // GET an endpoint as the user, "?force&fbid=<user>" plus `rest`.
  nlohmann::json call(const std::string& endpoint, const std::string& userId,
                      const std::string& rest = "") const;
  void sql(const std::string& statement, const std::vector<Value>& params = {});
  std::int64_t sqlInt(const std::string& query, const std::vector<Value>& params = {});
  void advanceHours(double realHours) { clock_->advanceHours(realHours); }

  std::shared_ptr<ManualClock> clock_;
  std::filesystem::path dir_;
  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<Server> server_;
  mutable std::map<std::string, std::string> tokens_;
};

}  // namespace lumora::server::testing
