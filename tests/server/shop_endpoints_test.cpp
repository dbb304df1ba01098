/*
 * Drives the shop, bag and item endpoints over HTTP and checks both the JSON answers and the rows
 * left in the database. ServerTest starts a fresh server and database for each test, so coins and
 * holdings begin from the demo state. Requests that should succeed go through shop or call, which
 * expect status 200; refusals with another status use get directly. The concurrent tests send one
 * identical request from many threads and then check that the stored totals agree with the number
 * of successes.
 */
#include <atomic>
#include <thread>

#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using nlohmann::json;

// The demo player has 1,500 coins, runs at 30 km/h (water 60) and holds two of tool 1, one of
// tool 3 and one of the running shoes (9).
class ShopEndpointsTest : public ServerTest {
 protected:
  // `query` is appended after "force", so it must start with "&". No fbid is sent; the token alone
  // says who asks.
  json shop(const std::string& query) {
    const Reply r = get("/load-shop.php?force" + query, login(player));
    EXPECT_EQ(r.status, 200) << r.body;
    return r.json();
  }
  // Serves shop and bag answers alike, as both keep their entries under "tool"; the order is kept
  // so that tests can check it.
  std::vector<int> ids(const json& list) {
    std::vector<int> out;
    for (const auto& t : list["tool"])
      out.push_back(t["toolid"].get<int>());
    return out;
  }
  std::int64_t coins() { return sqlInt("SELECT coins FROM players WHERE fbid = ?", {player}); }
  std::int64_t held(int toolid) {
    // SUM over no rows is NULL, which COALESCE turns into 0, so a tool never held reads the same
    // as one used up.
    return sqlInt("SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = ?",
                  {player, static_cast<std::int64_t>(toolid)});
  }
  // Runs the same request from many clients at once and counts the ones done.
  int concurrently(int clients, const std::string& target) {
    // The token is fetched before the threads start because login writes to the fixture's token
    // map, which has no lock.
    const std::string token = login(player);
    std::atomic<int> doneCount{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&] {
        if (httpGet(port(), target, token).json()["status"] == "true") ++doneCount;
      });
    }
    // The threads hold references to this function's locals, so they must be joined before it
    // returns; the count is final only then.
    for (auto& t : threads)
      t.join();
    return doneCount.load();
  }
};

TEST_F(ShopEndpointsTest, TheCatalogueComesFourAPageByKindInItsOrder) {
  json page = shop("&page=1&type=1&obj=4");
  EXPECT_EQ(ids(page), (std::vector<int>{1, 2, 3, 4}));
  // Nine dental-care tools at four a page make three pages, the last holding tool 13 alone; the
  // seven items below make two pages, of four and three.
  EXPECT_EQ(page["pageall"], 3);
  EXPECT_EQ(
      page["tool"][2],
      (json{{"toolid", 3}, {"name", "ไหมขัดฟัน"}, {"pic", "images/special/03.png"}, {"price", 150}}));
  EXPECT_EQ(ids(shop("&page=3&type=1&obj=4")), std::vector<int>{13});
  page = shop("&page=2&type=2&obj=4");
  EXPECT_EQ(ids(page), (std::vector<int>{16, 17, 18}));
  EXPECT_EQ(page["pageall"], 2);
  // A page past the end is an empty list with status 200, whereas page 0 is refused with 400
  // below.
  EXPECT_EQ(ids(shop("&page=7&type=2&obj=4")), std::vector<int>{});
  // The catalogue names no player: any signed-in caller may read it, a stranger may not.
  EXPECT_EQ(ids(shop("&page=1&type=2")), (std::vector<int>{9, 10, 11, 12}));
  EXPECT_EQ(get("/load-shop.php?force&page=1&type=1&obj=4", "").status, 401);
  for (const char* bad :
       {"&page=1&type=3&obj=4", "&page=0&type=1&obj=4", "&type=1&obj=4", "&page=1&type=1&obj=0"}) {
    EXPECT_EQ(get(std::string("/load-shop.php?force") + bad, login(player)).status, 400) << bad;
  }
}

TEST_F(ShopEndpointsTest, APurchaseIsChargedTheCataloguePriceNotTheOneSent) {
  json r = call("buy-tool.php", player, "&price=1&toolid=3");
  EXPECT_EQ(r["status"], "true");
  // The request offers 1 coin, but the catalogue price of 150 is taken: 1,500 - 150 = 1,350.
  EXPECT_EQ(r["coin"], 1350);
  EXPECT_EQ(coins(), 1350);
  EXPECT_EQ(held(3), 2);
  // A tool not yet held is added.
  EXPECT_EQ(call("buy-tool.php", player, "&price=0&toolid=16")["status"], "true");
  EXPECT_EQ(held(16), 1);
  // Tool 16 costs 250 although 0 was sent: 1,350 - 250 = 1,100.
  EXPECT_EQ(coins(), 1100);
}

TEST_F(ShopEndpointsTest, APurchaseTheCoinsDoNotCoverIsRefusedWholly) {
  // One coin short of the price of 1,200 and then exactly the price: the first purchase changes
  // nothing, the second leaves 0.
  sql("UPDATE players SET coins = 1199 WHERE fbid = ?", {player});
  EXPECT_EQ(call("buy-tool.php", player, "&price=1200&toolid=12")["status"], "false");
  EXPECT_EQ(coins(), 1199);
  EXPECT_EQ(held(12), 0);
  sql("UPDATE players SET coins = 1200 WHERE fbid = ?", {player});
  EXPECT_EQ(call("buy-tool.php", player, "&price=1200&toolid=12")["status"], "true");
  EXPECT_EQ(coins(), 0);

  const std::string token = login(player);
  // An unknown tool, a toolid that is no number and a missing toolid are bad requests and answer
  // 400; too few coins, as above, is a 200 with status "false".
  for (const char* bad : {"&toolid=77", "&toolid=abc", "&price=10"}) {
    EXPECT_EQ(get("/buy-tool.php?force&fbid=" + std::string(player) + bad, token).status, 400)
        << bad;
  }
  EXPECT_EQ(get("/buy-tool.php?force&fbid=" + std::string(newcomer) + "&price=100&toolid=1",
                login(newcomer))
                .status,
            400)
      << "an account that has only signed in is not a player";
}

TEST_F(ShopEndpointsTest, FiftyPurchasesAtOnceWithCoinsForTenBuyTen) {
  // Tool 3 costs 150: 1,500 coins pay for ten.
  EXPECT_EQ(
      concurrently(50, "/buy-tool.php?force&fbid=" + std::string(player) + "&price=150&toolid=3"),
      10);
  EXPECT_EQ(coins(), 0);
  // One held at the start plus the ten bought.
  EXPECT_EQ(held(3), 11);
}

TEST_F(ShopEndpointsTest, TheBagListsHoldingsByKind) {
  json r = call("load-bag.php", player, "&page=1&type=1&obj=4");
  EXPECT_EQ(r["pageall"], 1);
  EXPECT_EQ(
      r["tool"],
      (json{{{"toolid", 1}, {"name", "แปรงสีฟัน"}, {"pic", "images/special/01.png"}, {"num", 2}},
            {{"toolid", 3}, {"name", "ไหมขัดฟัน"}, {"pic", "images/special/03.png"}, {"num", 1}}}));
  sql("UPDATE players SET coins = 100000 WHERE fbid = ?", {player});
  // Tool 17 is bought first and twice, to test both the order and the count. With the shoes (9)
  // already held, the bag has six kinds of item: 9, 10, 11 and 12 fill page one, leaving 16 and 17
  // for page two.
  for (int id : {17, 10, 11, 12, 16, 17})
    call("buy-tool.php", player, "&price=0&toolid=" + std::to_string(id));
  r = call("load-bag.php", player, "&page=2&type=2&obj=4");
  EXPECT_EQ(r["pageall"], 2);
  EXPECT_EQ(ids(r), (std::vector<int>{16, 17})) << "in catalogue order, not the order bought";
  EXPECT_EQ(r["tool"][1]["num"], 2);
  EXPECT_EQ(get("/load-bag.php?force&fbid=" + std::string(newcomer) + "&page=1&type=1&obj=4",
                login(newcomer))
                .status,
            400);
}

TEST_F(ShopEndpointsTest, UsingAnItemSpendsOneAndRaisesTheSpeed) {
  json r = call("use-special.php", player, "&toolid=9");
  // The answer also carries "me"; without it the rest can be compared as a whole.
  r.erase("me");
  EXPECT_EQ(r, (json{{"status", "true"}, {"speed", 40}}));
  EXPECT_EQ(held(9), 0);
  EXPECT_EQ(call("load-my-data.php", player)["speed"], 40);
  EXPECT_EQ(call("use-special.php", player, "&toolid=9")["status"], "false") << "none left";
  // The running shoes last two game hours.
  advanceHours(2);
  EXPECT_EQ(call("load-my-data.php", player)["speed"], 30);

  // Dental-care tools are not used; at 40 km/h an item is kept.
  EXPECT_EQ(call("use-special.php", player, "&toolid=1")["status"], "false");
  EXPECT_EQ(held(1), 2);
  // Drinking brings the pace to 40 without a boost, so item 10 is refused for the speed and not
  // for want of one.
  call("drink-water.php", player);
  call("buy-tool.php", player, "&price=0&toolid=10");
  r = call("use-special.php", player, "&toolid=10");
  r.erase("me");
  EXPECT_EQ(r, (json{{"status", "false"}, {"speed", 40}}));
  EXPECT_EQ(held(10), 1);
  EXPECT_EQ(get("/use-special.php?force&fbid=" + std::string(player) + "&toolid=99", login(player))
                .status,
            400);
}

TEST_F(ShopEndpointsTest, ConcurrentUsesOfOneItemSpendItOnce) {
  EXPECT_EQ(concurrently(8, "/use-special.php?force&fbid=" + std::string(player) + "&toolid=9"), 1);
  // Exactly 0 also shows that the seven refused requests did not take the holding below zero.
  EXPECT_EQ(held(9), 0);
}

TEST_F(ShopEndpointsTest, AFinishedRunUsesNoItem) {
  // The finisher is given the item first, so the refusal cannot come from an empty bag.
  sql("INSERT INTO player_tools (fbid, toolid, num) VALUES (?, 9, 1)", {finisher});
  EXPECT_EQ(call("use-special.php", finisher, "&toolid=9")["status"], "false");
  EXPECT_EQ(sqlInt("SELECT num FROM player_tools WHERE fbid = ? AND toolid = 9", {finisher}), 1);
}

}  // namespace
}  // namespace lumora::server::testing
