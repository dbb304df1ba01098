/*
 * Works out the asset path of a tool's picture, for the shop from the slot's place and for the bag
 * from the tool's id or picture path.
 */
#include "panels/run/slot_pictures.hpp"

#include <charconv>

namespace lumora::panel {

namespace {
constexpr int kSlots = 4;
constexpr int kNamedByPath = 16;
constexpr std::size_t kPathDigits = 15;  // where the two characters begin, counting from 0
}  // namespace

std::string shopPicture(int page, int slot, int type) {
  // Page 3, slot 2 gives 2 x 4 + 2 = 10.
  const int n = (page - 1) * kSlots + slot;
  return "assets/obj/" + std::to_string(n) + "_" + std::to_string(type) + ".png";
}

std::string bagPicture(const std::string& toolid, const std::string& pic, int type) {
  int id = 0;
  const auto [end, ec] = std::from_chars(toolid.data(), toolid.data() + toolid.size(), id);
  // The whole id must parse as a number: "12" does, while "" and "12a" fall through to the picture
  // path, as does 16.
  if (ec == std::errc() && end == toolid.data() + toolid.size() && id < kNamedByPath) {
    return "assets/obj/" + toolid + "_" + std::to_string(type) + ".png";
  }
  if (pic.size() < kPathDigits + 2) return {};
  return "assets/obj/" + pic.substr(kPathDigits, 2) + ".png";
}

}  // namespace lumora::panel
