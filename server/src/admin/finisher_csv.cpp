/*
 * Writes rows of text as CSV, where each cell is first marked if it looks like a formula and then
 * quoted if it needs to be.
 */
#include "admin/finisher_csv.hpp"

#include <algorithm>

namespace lumora::server {

namespace {

// "+66 81 234 5678", "-12" and "-" are what phones, numbers and empty fields look like;
// "=SUM(A1)" and "+1-1" are formulas.
bool looksLikeFormula(const std::string& cell) {
  if (cell.empty()) return false;
  const char first = cell.front();
  if (first == '=' || first == '@' || first == '\t' || first == '\r') return true;
  if (first != '+' && first != '-') return false;
  // After a sign only digits and spaces are plain; a lone "-" leaves nothing to test, so it passes
  // too.
  return !std::all_of(cell.begin() + 1, cell.end(),
                      [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
}

std::string csvCell(const std::string& raw) {
  // Marked before quoting, so the apostrophe lands inside the quotes: =A,B becomes "'=A,B".
  const std::string cell = looksLikeFormula(raw) ? "'" + raw : raw;
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string out = "\"";
  for (char c : cell) {
    // A quote inside a quoted cell is doubled.
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string csvTable(const std::vector<std::vector<std::string>>& rows) {
  std::string out = "\xEF\xBB\xBF";
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      out += csvCell(row[i]);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace lumora::server
