// Held, silent and slow connections against the caps and timeouts of the HTTP layer.
#include <chrono>
#include <thread>

#include "http/connection_table.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

// A raw client connection from a loopback address of its choosing.
class Client {
 public:
  Client(const std::string& from, unsigned short port) : connection_(port, from) {}
  // One kept-alive request for the server's root; whether it was answered with 200.
  bool request() {
    const auto res = connection_.request({.target = "/"}, 5000);
    return res && res->status == 200;
  }
  void send(const std::string& bytes) { connection_.send(bytes); }
  // Whether the server closes the connection within the time (it sends nothing first).
  bool closedWithin(int ms) { return connection_.closedWithin(ms); }

 private:
  LoopbackClient connection_;
};

class ConnectionCapsTest : public ServerTest {
 protected:
  void configure(ServerOptions& options) override {
    options.http.maxConnections = 24;
    options.http.maxConnectionsPerAddress = 16;
    options.http.headerTimeout = std::chrono::milliseconds(300);
  }
  // Connections from the address, each kept alive after one answered request, oldest first.
  std::vector<std::unique_ptr<Client>> hold(const std::string& from, int count) {
    std::vector<std::unique_ptr<Client>> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(std::make_unique<Client>(from, port()));
      EXPECT_TRUE(out.back()->request()) << from << " #" << i;
    }
    return out;
  }
};

TEST_F(ConnectionCapsTest, ANewClientIsAnsweredWhileTheCapsWorthOfIdleSocketsAreHeld) {
  const std::string token = login(player);
  auto first = hold("127.0.0.2", 12);
  auto second = hold("127.0.0.3", 12);
  // Every one of the 24 allowed is held: the longest idle makes room for the newcomer.
  EXPECT_EQ(httpGet(port(), "/check-member.php?force&fbid=" + std::string(player), token).status,
            200);
  EXPECT_TRUE(first.front()->closedWithin(5000));
  EXPECT_TRUE(second.front()->request()) << "the others are kept";
}

TEST_F(ConnectionCapsTest, OneAddressCannotHoldMoreThanItsShare) {
  auto crowd = hold("127.0.0.2", 16);
  auto other = hold("127.0.0.3", 2);
  Client late("127.0.0.2", port());
  EXPECT_TRUE(late.request());
  EXPECT_TRUE(crowd.front()->closedWithin(5000)) << "its own longest idle gave way";
  EXPECT_TRUE(crowd[1]->request());
  EXPECT_TRUE(other.front()->request()) << "another address's connection is not touched";
}

TEST_F(ConnectionCapsTest, AConnectionThatSendsNoWholeRequestHeadIsClosed) {
  Client silent("127.0.0.2", port());
  Client trickling("127.0.0.2", port());
  trickling.send("GET / HTTP/1.1\r\n");
  // A byte now and then does not keep a connection whose first request head never ends.
  bool closed = false;
  for (int i = 0; i < 40 && !closed; ++i) {
    trickling.send("X");
    closed = trickling.closedWithin(100);
  }
  EXPECT_TRUE(closed);
  EXPECT_TRUE(silent.closedWithin(5000));
}

using Time = ConnectionTable::Time;

TEST(ConnectionTableTest, TheLongestIdleGivesWayAndBusyOnesNever) {
  const Time t0{};
  auto at = [t0](int s) { return t0 + std::chrono::seconds(s); };
  ConnectionTable table(3, 2);
  const auto a1 = table.open("a", at(0)).id;
  const auto a2 = table.open("a", at(1)).id;
  const auto b1 = table.open("b", at(2)).id;

  // "a" is at its share: its own longest idle goes, even though "b" is not the oldest.
  table.idle(a1, at(5));  // a1 answered a request since: now a2 has waited longest
  auto a3 = table.open("a", at(6));
  ASSERT_TRUE(a3.admitted);
  EXPECT_EQ(a3.closed, a2);
  EXPECT_EQ(table.countOf("a"), 2u);

  // At the total: the longest idle of all goes, busy ones are passed over.
  table.busy(b1);
  auto c1 = table.open("c", at(7));
  ASSERT_TRUE(c1.admitted);
  EXPECT_EQ(c1.closed, a1);
  EXPECT_EQ(table.size(), 3u);

  // Every one busy: the newcomer is refused and nobody is closed.
  table.busy(a3.id);
  table.busy(c1.id);
  auto d1 = table.open("d", at(8));
  EXPECT_FALSE(d1.admitted);
  EXPECT_FALSE(d1.closed);
  EXPECT_EQ(table.size(), 3u);

  // Closing twice, or closing one the table already closed, changes nothing.
  table.close(a2);
  table.close(c1.id);
  table.close(c1.id);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.countOf("c"), 0u);
}

}  // namespace
}  // namespace lumora::server::testing
