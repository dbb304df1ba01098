#pragma once

#include <optional>
#include <string>
#include <variant>

#include "ops/log_sink.hpp"
#include "server.hpp"

namespace lumora::server {

// What the command line (and the configuration file it may name) asks the program to do.
struct ServerCommand {
  ServerOptions options;
  std::string contentPath;
  std::string listen = "127.0.0.1:8080";
  int threads = 0;  // 0: one per CPU the process may use
  LogOptions log;
  // Seconds that requests in flight have to finish once SIGTERM comes.
  int stopSeconds = 10;
  // One-off tasks instead of serving.
  std::optional<std::string> addOperator;
  std::optional<std::string> backupTo;
  std::optional<std::string> restoreFrom;
  bool printConfig = false;
  std::string effectiveConfig;  // TOML, secrets masked
};

// The command, or the exit code when parsing ended the program (help printed: 0; a bad option
// or value: 2, the reason printed on standard error).
std::variant<ServerCommand, int> parseCommandLine(int argc, const char* const* argv,
                                                  const std::string& defaultContentPath);

// The address with the password of its user part masked: postgresql://u:***@host/db.
std::string maskedPassword(const std::string& url);

}  // namespace lumora::server
