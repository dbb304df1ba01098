#pragma once

#include <filesystem>
#include <string>

#include "http/http_types.hpp"

namespace lumora::server {

// The web build of the game, served under /play/ from a folder that scripts/web fills: the
// page, its script, the game's code and its packaged files, each beside a gzip copy made at
// build time. Files are read when asked for, so a new build replaces the old without a restart;
// every reply carries an ETag and "no-cache", so a browser keeps what it has and asks only
// whether it is still current.
class WebGame {
 public:
  explicit WebGame(std::filesystem::path folder) : folder_(std::move(folder)) {}

  static bool isPlayPath(const std::string& path) { return path.rfind("/play", 0) == 0; }
  bool enabled() const { return !folder_.empty(); }
  HttpResponse handle(const HttpRequest& request) const;

 private:
  std::filesystem::path folder_;
};

// The content type of a file of the web build, by its name.
std::string webContentType(const std::string& name);

}  // namespace lumora::server
