/*
 * Turns the list of packed frames into a JSON document and writes it, and builds the numbered
 * frame names used in it. Ordered JSON keeps the keys in the order they are written here.
 */
#include "sheet_descriptor.hpp"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace lumora::assetgen {

namespace {

nlohmann::ordered_json rect(const SDL_Rect& r) {
  return {{"x", r.x}, {"y", r.y}, {"width", r.w}, {"height", r.h}};
}

}  // namespace

void writeDescriptor(const std::filesystem::path& file, const std::vector<SheetFrame>& frames,
                     int sheetWidth, int sheetHeight) {
  // Made an array explicitly, so that an empty frame list gives [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SheetFrame& f : frames) {
    list.push_back({{"name", f.name},
                    {"textureRect", rect(f.texture)},
                    {"spriteColorRect", rect(f.colour)},
                    {"spriteSourceSize", {{"width", f.sourceWidth}, {"height", f.sourceHeight}}},
                    {"spriteTrimmed", f.trimmed},
                    {"textureRotated", false}});
  }
  const nlohmann::ordered_json doc{
      {"frames", list}, {"sheetContentWidth", sheetWidth}, {"sheetContentHeight", sheetHeight}};
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file);
  out << doc.dump(1) << '\n';
  // A failed open is caught here too, since the stream stays in its failed state.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string frameName(const std::string& prefix, int number, int digits) {
  // Holds the number alone; the prefix is joined outside it. Prefix mc, number 1 and 4 digits give
  // mc0001.png.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", digits, number);
  return prefix + buf + ".png";
}

}  // namespace lumora::assetgen
