/*
 * Maps an exact request path to one of four embedded files, or to null; each entry is built on the
 * first call and refers to its text without copying it.
 */
#include "admin/console_files.hpp"

namespace lumora::server {

namespace console_assets {
// The extern is needed: a const at namespace scope is otherwise private to its own source file.
extern const std::string html, css, js, edit_js;
}

const ConsoleFile* consoleFile(const std::string& path) {
  static const ConsoleFile page{"text/html; charset=utf-8", console_assets::html};
  static const ConsoleFile style{"text/css; charset=utf-8", console_assets::css};
  static const ConsoleFile script{"text/javascript; charset=utf-8", console_assets::js};
  if (path == "/admin" || path == "/admin/") return &page;
  if (path == "/admin/console.css") return &style;
  static const ConsoleFile editScript{"text/javascript; charset=utf-8", console_assets::edit_js};
  if (path == "/admin/console.js") return &script;
  if (path == "/admin/console_edit.js") return &editScript;
  return nullptr;
}

}  // namespace lumora::server
