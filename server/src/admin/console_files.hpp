#pragma once

#include <string>

namespace lumora::server {

// The console's page, style sheet and script, compiled into the server from server/console/.
struct ConsoleFile {
  const char* contentType;
  const std::string& body;
};

// The file served at a path under /admin ("/admin", "/admin/console.js"), or null.
const ConsoleFile* consoleFile(const std::string& path);

}  // namespace lumora::server
