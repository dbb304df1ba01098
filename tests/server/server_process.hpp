#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/server_program.hpp"

namespace lumora::server::testing {

// lumora-server as its own process with the demo world on `dir`/lumora.db (or the database
// `db` names), its output in files beside it; killed when it goes out of scope.
class ServerProcess : public lumora::testing::ServerProgram {
 public:
  // `asNobody`: a root caller drops to nobody first, since root writes any file. `extra`: more
  // arguments, after the free port's --listen, which a --listen of their own replaces.
  explicit ServerProcess(const std::filesystem::path& dir, bool asNobody = false,
                         const std::string& db = "", const std::vector<std::string>& extra = {})
      : ServerProgram(LUMORA_SERVER_EXE, dir, {.db = db, .extra = extra, .asNobody = asNobody}) {}
  ~ServerProcess() { killHard(); }
};

// A folder of the test's own for the server's database and output.
class ServerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string db() const { return (dbDir() / "lumora.db").string(); }
  std::filesystem::path dbDir() const { return dbDir_.empty() ? dir_ : dbDir_; }
  // The first value of a query that binds the demo player, read from the file; -1 for no row.
  std::int64_t storedInt(const std::string& query) const;

  std::filesystem::path dir_;
  std::filesystem::path dbDir_;  // where the database goes, when not in dir_
};

// A token for the demo player from the stand-in of the server on `port`.
std::string signIn(unsigned short port);

}  // namespace lumora::server::testing
