// The provinces a player has run through, for the map.
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

using ProvinceEndpointTest = ServerTest;

TEST_F(ProvinceEndpointTest, ListsThePassedProvincesOfThePlayersZone) {
  // The demo player runs zone 1 from province 4; the finisher ran all of zone 4.
  EXPECT_EQ(call("load-province.php", player, "&zoneid=1"),
            (json{{"status", "true"}, {"ran", {"1", "2", "3"}}}));
  EXPECT_EQ(call("load-province.php", finisher, "&zoneid=4")["ran"],
            (json{"57", "58", "59", "60", "61", "62", "63"}));
  EXPECT_EQ(call("load-province.php", player, "&zoneid=2"),
            (json{{"status", "true"}, {"ran", json::array()}}));
  // Registered without a zone: nothing to show.
  EXPECT_EQ(call("load-province.php", "100000000000013", "&zoneid=1"),
            (json{{"status", "false"}, {"ran", json::array()}}));
  const std::string token = login(player);
  const std::string base = "/load-province.php?force&fbid=" + std::string(player);
  EXPECT_EQ(get(base + "&zoneid=6", token).status, 400);
  EXPECT_EQ(get(base, token).status, 400);
}

TEST_F(ProvinceEndpointTest, APassedProvinceJoinsTheList) {
  // 0.1 km short of province 5; at 30 km/h the runner covers 0.3 km in a tenth of an hour.
  sql("UPDATE players SET stretch_km = 64.9 WHERE fbid = ?", {std::string(player)});
  advanceHours(0.1);
  EXPECT_EQ(call("load-province.php", player, "&zoneid=1")["ran"], (json{"1", "2", "3", "4"}));
}

}  // namespace
}  // namespace lumora::server::testing
