// /metrics on either database: Prometheus' text format, and figures that agree with the data.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

class MetricsTest : public ServerTest {};

TEST_F(MetricsTest, TheFiguresAreWellFormedPrometheusTextThatAgreesWithTheDatabase) {
  // Gives the figures below something to count: one signed-in player and one check-member.php
  // request.
  call("check-member.php", player);
  const Reply r = get("/metrics", "");
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.contentType, "text/plain; version=0.0.4; charset=utf-8");

  // Group 1 is the name, group 2 the whole label block, group 3 the last of any further labels and
  // group 4 the value, which is why the value is read from m[4].
  const std::regex sample(
      R"(([a-z_]+)(\{[a-z_]+="[^"]*"(,[a-z_]+="[^"]*")*\})? (-?[0-9.e+-]+|\+Inf))");
  std::map<std::string, std::string> types;
  std::map<std::string, double> plain;  // samples without labels
  std::istringstream lines(r.body);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (line.rfind("# HELP ", 0) == 0) continue;
    if (line.rfind("# TYPE ", 0) == 0) {
      std::istringstream words(line.substr(7));
      std::string name, type;
      words >> name >> type;
      // emplace() reports false for a name already present, which catches a family declared twice.
      EXPECT_TRUE(types.emplace(name, type).second) << "declared twice: " << name;
      if (type == "counter") {
        EXPECT_TRUE(name.ends_with("_total")) << name;
      }
      continue;
    }
    ASSERT_TRUE(std::regex_match(line, m, sample)) << line;
    std::string family = m[1];
    // A histogram is declared once under its base name, but its samples carry suffixes: with
    // x_seconds declared, x_seconds_bucket is cut back to x_seconds. A name declared as it stands
    // is left whole, even if it ends in _count.
    for (const char* suffix : {"_bucket", "_sum", "_count"}) {
      const std::string s = suffix;
      if (!types.count(family) && family.ends_with(s)) family.resize(family.size() - s.size());
    }
    EXPECT_TRUE(types.count(family)) << "no TYPE before " << line;
    // Samples with labels share one name and would overwrite each other in this map, so only those
    // without are kept.
    if (!m[2].matched) plain[m[1]] = std::stod(m[4]);
  }

  EXPECT_EQ(plain["lumora_campaign_players"],
            sqlInt("SELECT COUNT(*) FROM players WHERE registered_at IS NOT NULL"));
  EXPECT_EQ(plain["lumora_campaign_finishers"],
            sqlInt("SELECT COUNT(*) FROM players WHERE finished_at IS NOT NULL"));
  // count() is used to test for absence because operator[] would insert the missing name with the
  // value 0.
  EXPECT_EQ(plain.count("lumora_postgres_connections_max"), database_->postgres() ? 1u : 0u);
  if (database_->postgres()) {
    EXPECT_GE(plain["lumora_postgres_round_trips_total"], 1) << "the sign-in and the request";
  } else {
    EXPECT_EQ(plain.count("lumora_postgres_round_trips_total"), 0u);
  }
  EXPECT_GE(plain["lumora_token_cache_entries"], 1);
  // The newline after the 1 makes the count exact; without it 10 or 12 would match too.
  EXPECT_NE(
      r.body.find("lumora_http_requests_total{endpoint=\"check-member.php\",status=\"200\"} 1\n"),
      std::string::npos)
      << r.body;
  // A path the server does not know is counted under one name, whatever was asked.
  get("/no-such-thing/" + std::string(player), "");
  // The unknown path carried the player's id, so finding that id nowhere in the text shows that
  // raw paths do not become labels, which would add a new series for each path asked.
  const Reply after = get("/metrics", "");
  EXPECT_NE(after.body.find("endpoint=\"other\",status=\"404\"} 1\n"), std::string::npos);
  EXPECT_EQ(after.body.find(player), std::string::npos);
}

}  // namespace
}  // namespace lumora::server::testing
