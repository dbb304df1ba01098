#pragma once

#include <sys/types.h>

#include <filesystem>
#include <vector>

namespace lumora::server::testing {

// nginx as the load balancer in front of servers on this machine, in a folder of its own;
// stopped when it goes out of scope.
class NginxBalancer {
 public:
  NginxBalancer(const std::filesystem::path& dir, const std::vector<unsigned short>& servers);
  ~NginxBalancer();
  NginxBalancer(const NginxBalancer&) = delete;
  NginxBalancer& operator=(const NginxBalancer&) = delete;

  // The port it listens on; 0 when it did not start.
  unsigned short port() const { return port_; }
  static bool available();

 private:
  std::filesystem::path dir_;
  unsigned short port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace lumora::server::testing
