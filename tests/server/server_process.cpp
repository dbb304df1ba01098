#include "server_process.hpp"

#include <unistd.h>

#include "storage/sqlite_storage.hpp"
#include "test_server.hpp"

namespace lumora::server::testing {

void ServerProcessTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = std::filesystem::temp_directory_path() /
         ("lumora-process-" + std::to_string(::getpid()) + "-" + info->name());
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

void ServerProcessTest::TearDown() {
  std::filesystem::remove_all(dir_);
}

std::int64_t ServerProcessTest::storedInt(const std::string& query) const {
  // Opened anew on each call, so the answer comes from what the file holds and not from the
  // server's memory.
  SqliteStorage storage(db());
  auto tx = storage.begin(TxMode::Read);
  const auto row = tx->queryOne(query, {std::string(player)});
  return row ? row->integer(0) : -1;
}

std::string signIn(unsigned short port) {
  const Reply r =
      httpGet(port, "/graph/dialog/oauth?client_id=1000000000001&scope=email&login_hint=" +
                        std::string(player));
  return nlohmann::json::parse(r.body, nullptr, false).value("access_token", "");
}

}  // namespace lumora::server::testing
