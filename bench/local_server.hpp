#pragma once

#include <filesystem>
#include <string>

namespace bench {

// The folder of the running benchmark program, where lumora-server and the assets lie.
std::filesystem::path binFolder();

// lumora-server --demo on a free loopback port in a throw-away folder, stopped by its own id at
// the end. base() is empty when it did not start.
class LocalServer {
 public:
  LocalServer();
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  const std::string& base() const { return base_; }

 private:
  std::filesystem::path dir_;
  int pid_ = -1;
  std::string base_;
};

}  // namespace bench
