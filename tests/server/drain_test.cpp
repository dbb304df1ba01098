// Stopping in-process: the requests in flight are answered before the server lets go.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "facebook_peer.hpp"
#include "loopback_client.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

using namespace std::chrono_literals;

// A sign-in that waits on a slow Facebook service is in flight while the server drains.
class DrainTest : public ServerTest {
 protected:
  void configure(ServerOptions& options) override {
    options.standIn = false;
    options.graphUrl = peer_.base();
  }
  void TearDown() override {
    peer_.release();
    ServerTest::TearDown();
  }
  FacebookPeer peer_{{{"TOKEN-A", player}}};
};

TEST_F(DrainTest, ARequestInFlightIsAnsweredBeforeTheServerLetsGoAndReadinessSaysStopping) {
  const std::string target = "/check-member.php?force&fbid=" + std::string(player);
  auto slow = std::async(std::launch::async, [&] {
    LoopbackClient client(port());
    return client.request({"GET", target, "SLOW-1", "", false, {}});
  });
  ASSERT_TRUE(peer_.waitForHeld(1));
  auto drained = std::async(std::launch::async, [&] { return server_->drain(10s); });

  // Stopping: not ready, and no new connection is taken.
  HttpRequest probe;
  probe.method = "GET";
  probe.path = "/readyz";
  probe.remoteAddress = "127.0.0.1";
  HttpResponse ready;
  for (int i = 0; i < 400; ++i) {
    ready = server_->handle(probe);
    if (ready.body.find("stopping") != std::string::npos) break;
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(ready.status, 503);
  EXPECT_NE(ready.body.find("\"stopping\":true"), std::string::npos) << ready.body;
  // The listener is closed on the server's own threads, a moment after readiness turns.
  bool refused = false;
  for (int i = 0; i < 400 && !refused; ++i) {
    try {
      const LoopbackClient late(port());
      std::this_thread::sleep_for(5ms);
    } catch (const std::exception&) {
      refused = true;
    }
  }
  EXPECT_TRUE(refused) << "a new connection is taken while stopping";
  EXPECT_EQ(drained.wait_for(100ms), std::future_status::timeout) << "it waits for the request";

  peer_.release();
  const auto reply = slow.get();
  ASSERT_TRUE(reply) << "the request in flight was cut";
  EXPECT_EQ(reply->status, 401);  // the peer does not know the token
  EXPECT_FALSE(reply->keepAlive);
  EXPECT_TRUE(drained.get());
}

TEST_F(DrainTest, ADeadlineEndsTheWaitAndSaysSo) {
  const std::string target = "/check-member.php?force&fbid=" + std::string(player);
  auto slow = std::async(std::launch::async, [&] {
    LoopbackClient client(port());
    return client.request({"GET", target, "SLOW-2", "", false, {}}, 5000);
  });
  ASSERT_TRUE(peer_.waitForHeld(1));
  EXPECT_FALSE(server_->drain(200ms));
  peer_.release();
  slow.get();
}

}  // namespace
}  // namespace lumora::server::testing
