/*
 * Finds a tool's ready-made drawing on disk; every failure comes back as an empty path or nullopt,
 * so the caller can draw a picture instead.
 */
#include "pictures/tool_drawings.hpp"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace lumora::server {

namespace {
constexpr int kNamedByDigits = 16;
}  // namespace

std::filesystem::path ToolDrawings::besideExecutable() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The empty path makes read() give up before it opens anything.
  if (ec) return {};
  return exe.parent_path() / "assets" / "obj";
}

std::string ToolDrawings::fileName(const Tool& tool) {
  if (tool.id < kNamedByDigits) {
    return std::to_string(tool.id) + "_" + std::to_string(static_cast<int>(tool.kind)) + ".png";
  }
  // Ids here are 16 or more, so the longest name is ten digits, ".png" and the terminator: 15
  // bytes.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d.png", tool.id);
  return digits;
}

std::optional<std::string> ToolDrawings::read(const Tool& tool) const {
  if (folder_.empty()) return std::nullopt;
  std::ifstream in(folder_ / fileName(tool), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file counts as missing.
  if (in.bad() || bytes.empty()) return std::nullopt;
  return bytes;
}

}  // namespace lumora::server
