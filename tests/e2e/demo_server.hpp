#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/server_program.hpp"

namespace e2e {

// lumora-server with its demo world on a free loopback port and a database of its own, for as
// long as the object lives; its output goes to server.out and server.err beside the database.
class DemoServer : public lumora::testing::ServerProgram {
 public:
  // extra: further options for the server's command line. Returns once the server listens, or
  // has given up.
  DemoServer(const std::string& program, const std::filesystem::path& dbFile,
             const std::vector<std::string>& extra = {});

  // "http://127.0.0.1:PORT/", or empty when the server did not come up.
  const std::string& base() const { return base_; }

 private:
  std::string base_;
};

}  // namespace e2e
