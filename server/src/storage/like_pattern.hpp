#pragma once

#include <string>

namespace lumora::server {

// A LIKE pattern (with ESCAPE '\') that finds `text` anywhere in a column, `%` and `_` taken as
// they are. Matched against LOWER(column) on both databases (SQLite's LIKE ignores ASCII case,
// PostgreSQL's does not), so the text is lowered the same way: ASCII letters only, as SQLite's
// LOWER does.
inline std::string containsPattern(const std::string& text) {
  std::string out = "%";
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

}  // namespace lumora::server
