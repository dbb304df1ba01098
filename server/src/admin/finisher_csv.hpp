#pragma once

#include <string>
#include <vector>

namespace lumora::server {

// A table as CSV for a spreadsheet: every cell quoted as needed, rows ended by CRLF, and a UTF-8
// byte order mark so that the Thai names open as Thai. A cell that a spreadsheet would take for
// a formula starts with an apostrophe, since the cells are what players typed.
std::string csvTable(const std::vector<std::vector<std::string>>& rows);

}  // namespace lumora::server
