// The real transport against peers that send too much, forever, or nothing at all: each ends as
// a transport error, and timeouts run only on the engine's clock.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "engine/curl_transport.hpp"
#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "raw_peer.hpp"
#include "support/scratch_folder.hpp"

namespace engine::testing {
namespace {

// Compresses in one call: deflateBound, asked after the init so that it knows the settings, gives
// room for the whole result, and a single Z_FINISH ends the stream. Window bits 15 + 16 make zlib
// write a gzip wrapper instead of its own. total_out then cuts the unused tail.
std::string gzipped(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Each field passed in must bring its own line end; the last one added here is the blank line that
// closes the head.
std::string head(const std::string& fields) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + fields + "\r\n";
}

// Sends `chunk` until the client hangs up or `total` bytes have gone.
void stream(RawPeer::Connection& c, std::size_t chunk, std::size_t total) {
  const std::string block(chunk, ' ');
  // Counts whole chunks, so a total that is no multiple of chunk is overshot, and a chunk of 0
  // would never get there. 6 MB in eighths goes out as eight blocks of 786432 bytes.
  for (std::size_t sent = 0; sent < total && !c.stopping(); sent += chunk) {
    if (!c.send(block)) return;
  }
}

class TransferLimitsTest : public ::testing::Test {
 protected:
  TransferLimitsTest() {
    Platform platform;
    platform.transport = std::make_unique<CurlTransport>();
    engine_ = std::make_unique<Engine>(EngineConfig{DeviceInfo{}, dir_ / "res", dir_ / "data"},
                                       std::move(platform));
    driver_ = std::make_unique<Headless>(*engine_);
  }
  ~TransferLimitsTest() override {
    // The driver was built on the engine, so it goes first. Both end here, in the body, while the
    // lifetime, the reply and the scratch folder they were given still exist.
    driver_.reset();
    engine_.reset();
  }

  void send(const std::string& url) {
    engine_->http().get(url, lifetime_.owner(), [this](const HttpResponse& r) { reply_ = r; });
  }
  // Runs frames that do not count towards timeouts until the condition holds (or 10 s pass).
  template <class Condition>
  void waitFor(Condition done) {
    // Real time bounds the loop, as the frames below add nothing to the engine's clock. Running
    // out is no failure in itself, so a caller has to check the result afterwards.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
      engine_->transport().wait(5);
      engine_->frame(0, Engine::TransferTime::Held);
    }
  }

  lumora::testing::ScratchFolder dir_{"lumora-transfers"};
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Headless> driver_;
  Lifetime lifetime_;
  std::optional<HttpResponse> reply_;
};

TEST_F(TransferLimitsTest, RepliesPastTheirLimitAreTransportErrors) {
  const std::string bomb = gzipped(std::string(64u << 20, ' '));  // about 64 KB on the wire
  struct Case {
    const char* name;
    RawPeer::Script script;
    bool ok;
  } cases[] = {
      {"64 MB of blanks, gzipped",
       [&bomb](RawPeer::Connection& c) {
         // The announced length is that of the compressed bytes, so only counting what comes out
         // of decompression can show that the limit is passed.
         c.send(head("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) +
                     "\r\n") +
                bomb);
       },
       false},
      {"an endless stream",
       [](RawPeer::Connection& c) {
         // With no length given, the body ends when the connection closes, so the limit has to be
         // applied by counting bytes as they arrive.
         c.send(head("Connection: close\r\n"));
         stream(c, 64 * 1024, std::size_t{256} << 20);
       },
       false},
      {"a length above the limit",
       [](RawPeer::Connection& c) {
         c.send(head("Content-Length: 1000000000\r\n"));
         stream(c, 64 * 1024, std::size_t{8} << 20);
       },
       false},
      {"exactly the limit",
       [](RawPeer::Connection& c) {
         c.send(head("Content-Length: " + std::to_string(kReplyLimit) + "\r\n"));
         // The 64 equal blocks must add up to exactly kReplyLimit, which is still accepted: the
         // limit is inclusive.
         stream(c, kReplyLimit / 64, kReplyLimit);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawPeer peer(c.script);
    // A reply left from the case before would end the wait at once.
    reply_.reset();
    send(peer.base() + "reply.php");
    waitFor([this] { return reply_.has_value(); });
    ASSERT_TRUE(reply_);
    EXPECT_EQ(reply_->transportOk, c.ok);
    EXPECT_EQ(reply_->body.size(), c.ok ? kReplyLimit : 0u);
  }
}

TEST_F(TransferLimitsTest, PicturesMayBeLargerThanJsonReplies) {
  // 6 MB lies between the two limits: the picture download accepts it and the plain get refuses
  // it. Both requests are answered with the same image head, so the way of asking decides, not the
  // content type.
  const std::size_t size = 6u << 20;
  RawPeer peer([size](RawPeer::Connection& c) {
    c.send("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(size) +
           "\r\n\r\n");
    stream(c, size / 8, size);
  });
  std::optional<bool> downloaded;
  engine_->downloads().fetch(peer.base() + "big.png", "big.png", Folder::Caches, lifetime_.owner(),
                             [&](bool ok) { downloaded = ok; });
  send(peer.base() + "big.php");
  waitFor([&] { return downloaded && reply_; });
  ASSERT_TRUE(downloaded && reply_);
  EXPECT_TRUE(*downloaded);
  EXPECT_EQ(std::filesystem::file_size(engine_->paths().file(Folder::Caches, "big.png")), size);
  EXPECT_FALSE(reply_->transportOk);
}

TEST_F(TransferLimitsTest, AStalledReplyEndsOnTheClockAndOnlyThere) {
  // Set by the peer's script while the test polls it from its own thread, hence atomic.
  std::atomic<bool> sent{false};
  RawPeer peer([&sent](RawPeer::Connection& c) {
    c.send(head("Content-Length: 100\r\n") + "{\"partial\":");
    sent = true;
    c.hold();
  });
  send(peer.base() + "check-member.php");
  waitFor([&] { return sent.load(); });
  engine_->frame(0);  // the partial reply is read: the last progress

  // Waiting for the network in real time never times a transfer out.
  EXPECT_EQ(driver_->settle(300), 1u);
  // Stops one second short of the stall timeout; the next step lands one second past it, so the
  // two together pin the moment.
  driver_->advance(kStallTimeoutMs - 1000);
  EXPECT_FALSE(reply_);
  driver_->advance(2000);
  ASSERT_TRUE(reply_);
  EXPECT_FALSE(reply_->transportOk);
  EXPECT_TRUE(engine_->idle());
}

TEST_F(TransferLimitsTest, APeerThatNeverAcceptsTimesOutOnTheClock) {
  // A listener whose queue is full drops further handshakes, so the connection is never made.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  // The port was left 0, so bind picked a free one; it is read back here for the fillers and the
  // URL.
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  std::vector<int> fillers;
  // On Linux a backlog of 0 still admits one connection, so a second filler makes sure the queue
  // is full. Non-blocking sockets let connect return at once even when its handshake is dropped.
  for (int i = 0; i < 2; ++i) {
    fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), length);
  }
  send("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
  EXPECT_EQ(driver_->settle(300), 1u);
  driver_->advance(kConnectTimeoutMs - 1000);
  EXPECT_FALSE(reply_);
  driver_->advance(2000);
  ASSERT_TRUE(reply_);
  EXPECT_FALSE(reply_->transportOk);
  for (int fd : fillers)
    ::close(fd);
  ::close(listener);
}

}  // namespace
}  // namespace engine::testing
