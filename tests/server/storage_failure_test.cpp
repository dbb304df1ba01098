// lumora-server whose disk fills up or whose database file turns read-only while it serves: it
// answers clearly, keeps nothing half-written, and serves again once the disk takes writes.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "loopback_client.hpp"
#include "server_process.hpp"
#include "storage/sqlite_storage.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {
namespace {

constexpr const char* kHeld =
    "SELECT COALESCE(SUM(num), 0) FROM player_tools WHERE fbid = ? AND toolid = 1";

class StorageFailureTest : public ServerProcessTest {
 protected:
  // The server running on a database it may write, the player rich enough to buy all along.
  void startServer(bool asNobody = false) {
    // A root caller runs the server as nobody, who must own what it writes.
    const bool dropped = asNobody && geteuid() == 0;
    if (dropped) {
      ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
    }
    {
      ServerProcess first(dir_, asNobody, db());
      ASSERT_NE(first.port(), 0) << first.read("err");
      first.stop();
    }
    {
      SqliteStorage storage(db());
      auto tx = storage.begin(TxMode::Write);
      tx->execute("UPDATE players SET coins = 100000000 WHERE fbid = ?", {std::string(player)});
      tx->commit();
    }
    if (dropped) {
      for (const auto& entry : std::filesystem::directory_iterator(dbDir()))
        ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
    }
    heldAtStart_ = storedInt(kHeld);
    runServer(asNobody);
  }
  void runServer(bool asNobody = false) {
    server_ = std::make_unique<ServerProcess>(dir_, asNobody, db());
    port_ = server_->port();
    ASSERT_NE(port_, 0) << server_->read("err");
    token_ = signIn(port_);
    ASSERT_FALSE(token_.empty());
    client_ = std::make_unique<LoopbackClient>(port_);
  }

  Reply ask(const std::string& endpoint, const std::string& rest = "") {
    const auto r = client_->request(
        {.target = "/" + endpoint + "?force&fbid=" + std::string(player) + rest, .token = token_});
    return r ? *r : Reply{};
  }
  // One purchase of tool 1 (100 coins); counts it when acknowledged.
  Reply buy() {
    Reply r = ask("buy-tool.php", "&toolid=1");
    if (r.status == 200 && r.json()["status"] == "true") ++acknowledged_;
    return r;
  }
  // Buys until a purchase is refused with 503, at most `tries` times.
  std::optional<Reply> buyUntilRefused(int tries) {
    for (int i = 0; i < tries; ++i) {
      Reply r = buy();
      if (r.status == 503) return r;
      if (r.status != 200) {
        ADD_FAILURE() << "answered " << r.status << ": " << r.body << server_->read("err");
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }
  // While the disk refuses: purchases answer 503 and are not made, reads still answer. On a
  // full disk a write that fits in space the files already hold may still go through, so
  // `everyOne` asks only where nothing may be written at all.
  void expectClearRefusals(const Reply& first, bool everyOne = true) {
    const auto refusal = first.json();
    EXPECT_EQ(refusal["status"], "false");
    EXPECT_EQ(refusal["error"], "the server cannot save anything just now; try again later");
    int refusals = 0;
    for (int i = 0; i < 20; ++i) {
      const int status = buy().status;
      EXPECT_TRUE(status == 503 || (status == 200 && !everyOne)) << status;
      refusals += status == 503;
    }
    EXPECT_GT(refusals, 0);
    const Reply member = ask("check-member.php");
    EXPECT_EQ(member.status, 200) << member.body;
    EXPECT_EQ(member.json()["status"], "true");
    EXPECT_EQ(server_->waitEnd(0), -1) << "it stopped: " << server_->read("err");
    const std::string log = server_->read("err");
    EXPECT_NE(log.find("lumora-server: database " + db()), std::string::npos) << log;
    EXPECT_NE(log.find("refused)"), std::string::npos) << log;
  }
  // Once the disk takes writes again: the next purchase goes through, the log says so, and the
  // file holds exactly the purchases acknowledged, each paid for.
  void expectServingAgain(const std::function<bool()>& waitForRecovery) {
    EXPECT_TRUE(waitForRecovery()) << server_->read("err");
    const Reply r = buy();
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json()["status"], "true");
    EXPECT_NE(server_->read("err").find("the database takes writes again"), std::string::npos)
        << server_->read("err");
    expectNothingLost();
  }
  // Stops the server; the file is whole and holds exactly the purchases acknowledged.
  void expectNothingLost() {
    client_.reset();
    server_->stop();
    {
      SqliteStorage storage(db());
      auto tx = storage.begin(TxMode::Read);
      EXPECT_EQ(tx->queryOne("PRAGMA integrity_check")->text(0), "ok");
    }
    EXPECT_EQ(storedInt(kHeld) - heldAtStart_, acknowledged_);
    EXPECT_EQ(storedInt("SELECT coins FROM players WHERE fbid = ?"),
              100000000 - 100 * acknowledged_);
  }

  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<LoopbackClient> client_;
  unsigned short port_ = 0;
  std::string token_;
  std::int64_t heldAtStart_ = 0;
  int acknowledged_ = 0;
};

// A small filesystem of the test's own, which root may mount: a disk that really fills up.
class StorageFailureFullDiskTest : public StorageFailureTest {
 protected:
  void SetUp() override {
    StorageFailureTest::SetUp();
    if (geteuid() != 0) GTEST_SKIP() << "only root may mount a small filesystem to fill";
    const auto disk = dir_ / "disk";
    std::filesystem::create_directories(disk);
    const std::string size = "size=" + std::to_string(diskKb()) + "k";
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0)
      GTEST_SKIP() << "cannot mount a small filesystem here: " << std::strerror(errno);
    dbDir_ = disk;
  }
  void TearDown() override {
    server_.reset();
    if (!dbDir_.empty()) ::umount2(dbDir_.c_str(), MNT_DETACH);
    StorageFailureTest::TearDown();
  }
  virtual int diskKb() const { return 4096; }
  // Takes what the filesystem has left, into one file.
  bool fill() {
    const int fd = ::open((dbDir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const std::string chunk(64 * 1024, 'x');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    const std::string byte(1, 'x');
    while (::write(fd, byte.data(), 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
  }
};

TEST_F(StorageFailureFullDiskTest, AFullDiskIsAClearErrorAndServingResumesOnceSpaceIsFreed) {
  startServer();
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(buy().json()["status"], "true");
  ASSERT_TRUE(fill());
  const auto refused = buyUntilRefused(2000);
  ASSERT_TRUE(refused) << "the database kept growing on a full disk";
  expectClearRefusals(*refused, false);
  expectServingAgain([&] { return std::filesystem::remove(dbDir_ / "filler"); });
}

// A disk hardly larger than the database: the write-ahead log, however many purchases it takes,
// is copied into the database and cut back before it can fill the disk, and the server keeps
// buying, before and after a restart.
class StorageFailureTinyDiskTest : public StorageFailureFullDiskTest {
 protected:
  int diskKb() const override { return 2048; }
};

TEST_F(StorageFailureTinyDiskTest, TheLogNeverFillsTheDiskAndARestartServesOn) {
  startServer();
  // A purchase refused for want of the margin may only wait for the next checkpoint.
  const auto buyAll = [&](int purchases) {
    const int wanted = acknowledged_ + purchases;
    for (int tries = 0; acknowledged_ < wanted && tries < 4 * purchases; ++tries) {
      const Reply r = buy();
      if (r.status == 503) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ASSERT_TRUE(r.status == 200 || r.status == 503) << r.status << " " << r.body;
    }
    EXPECT_EQ(acknowledged_, wanted) << server_->read("err");
  };
  buyAll(600);
  EXPECT_LT(std::filesystem::file_size(db() + "-wal"), 1024u * 1024u);
  client_.reset();
  server_->stop();
  runServer();
  buyAll(50);
  expectNothingLost();
}

// A file size limit makes every write past it fail as on a full disk, for this process alone.
bool limitFileSize(pid_t pid, rlim_t bytes) {
  const rlimit limit{bytes, RLIM_INFINITY};
  return ::prlimit(pid, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

TEST_F(StorageFailureTest, AFullDiskIsAClearErrorAndServingResumesOnceSpaceIsBack) {
  startServer();
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(buy().json()["status"], "true");
  // Its log stays far below this.
  if (!limitFileSize(server_->pid(), 64 * 1024)) GTEST_SKIP() << "cannot limit the file size";
  const auto refused = buyUntilRefused(500);
  ASSERT_TRUE(refused) << "the database kept growing past the limit";
  expectClearRefusals(*refused);
  expectServingAgain([&] { return limitFileSize(server_->pid(), RLIM_INFINITY); });
}

TEST_F(StorageFailureTest, ADatabaseFileMadeReadOnlyIsAClearErrorUntilWritableAgain) {
  startServer(true);
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(buy().json()["status"], "true");
  ASSERT_EQ(::chmod(db().c_str(), 0444), 0);
  // The server looks at the file's rights once a second.
  const auto refused = buyUntilRefused(600);
  ASSERT_TRUE(refused) << "it kept writing a read-only file";
  expectClearRefusals(*refused);
  expectServingAgain([&] {
    if (::chmod(db().c_str(), 0644) != 0) return false;
    for (int i = 0; i < 300; ++i) {
      if (buy().status == 200) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  });
}

}  // namespace
}  // namespace lumora::server::testing
