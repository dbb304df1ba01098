/*
 * Answers the console's paths by exact match, "/admin" with or without its closing slash, and
 * gives null for anything else.
 */
#include "admin/console_files.hpp"

namespace lumora::server {

namespace console_assets {
extern const std::string html, css, js;
}

const ConsoleFile* consoleFile(const std::string& path) {
  // Each holds a reference to its text, not a copy.
  static const ConsoleFile page{"text/html; charset=utf-8", console_assets::html};
  static const ConsoleFile style{"text/css; charset=utf-8", console_assets::css};
  static const ConsoleFile script{"text/javascript; charset=utf-8", console_assets::js};
  if (path == "/admin" || path == "/admin/") return &page;
  if (path == "/admin/console.css") return &style;
  if (path == "/admin/console.js") return &script;
  return nullptr;
}

}  // namespace lumora::server
