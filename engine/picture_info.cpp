/*
 * Finds a picture's size from its leading bytes and remembers it by path. The signature picks the
 * format: PNG, GIF and BMP keep their size at fixed offsets, while a JPEG has to be walked segment
 * by segment up to its frame header.
 */
#include "engine/picture_info.hpp"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {

namespace {

std::uint32_t be16(const unsigned char* p) {
  return (p[0] << 8) | p[1];
}
std::uint32_t be32(const unsigned char* p) {
  // The top byte is widened first: shifted as an int, 0x80 or more would reach the sign bit.
  return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

std::optional<Size> jpegSize(std::ifstream& in) {
  in.seekg(2);
  unsigned char h[4];
  while (in.read(reinterpret_cast<char*>(h), 2)) {
    if (h[0] != 0xFF) return {};
    const unsigned marker = h[1];
    // These markers stand alone, with no length field to read.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
    if (marker == 0xFF) {
      // A run of 0xFF is padding; stepping back one byte lets the second 0xFF open the next
      // marker.
      in.seekg(-1, std::ios::cur);
      continue;
    }
    if (!in.read(reinterpret_cast<char*>(h), 2)) return {};
    const std::uint32_t len = be16(h);
    if (len < 2) return {};
    // C4, C8 and CC fall in the range but are not frame headers.
    const bool sof =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      unsigned char s[5];
      if (!in.read(reinterpret_cast<char*>(s), 5)) return {};
      // Height precedes width: after the precision byte, 01 E0 02 80 gives 640 by 480.
      return Size{static_cast<float>(be16(s + 3)), static_cast<float>(be16(s + 1))};
    }
    // The length counts its own two bytes, already read.
    in.seekg(len - 2, std::ios::cur);
  }
  return {};
}

}  // namespace

std::optional<Size> readPictureSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 26> h{};
  if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) {
    if (in.gcount() < 10) return {};
    // A GIF needs just 10 bytes, so a short read is accepted; clearing the failure lets jpegSize
    // seek and read again.
    in.clear();
  }
  if (h[0] == 0x89 && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
    return Size{static_cast<float>(be32(&h[16])), static_cast<float>(be32(&h[20]))};
  }
  if (h[0] == 'G' && h[1] == 'I' && h[2] == 'F') {
    return Size{static_cast<float>(h[6] | (h[7] << 8)), static_cast<float>(h[8] | (h[9] << 8))};
  }
  if (h[0] == 'B' && h[1] == 'M') {
    const auto w = static_cast<std::int32_t>(h[18] | (h[19] << 8) | (h[20] << 16) | (h[21] << 24));
    const auto hh = static_cast<std::int32_t>(h[22] | (h[23] << 8) | (h[24] << 16) | (h[25] << 24));
    // A negative height marks a BMP stored top row first.
    return Size{static_cast<float>(w), static_cast<float>(hh < 0 ? -hh : hh)};
  }
  if (h[0] == 0xFF && h[1] == 0xD8) return jpegSize(in);
  return {};
}

Size PictureSizes::of(const std::filesystem::path& file) {
  if (const auto it = cache_.find(file); it != cache_.end()) return it->second;
  // An unreadable file is cached as an empty size too, until forget is called.
  const Size s = readPictureSize(file).value_or(Size{});
  cache_.emplace(file, s);
  return s;
}

}  // namespace engine
