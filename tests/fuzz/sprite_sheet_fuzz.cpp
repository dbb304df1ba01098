// The sprite-sheet descriptor reader, on any text a descriptor file may hold.
#include <string>

#include "engine/sprite_sheet.hpp"
#include "fuzz/fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sheet =
      engine::SpriteSheet::fromJson(std::string(lumora::fuzz::textOf(data, size)), "sheet.png");
  if (!sheet) return 0;
  lumora::fuzz::expect(sheet->frameCount() > 0);
  // Any frame number is clamped into the sheet.
  sheet->frame(0);
  sheet->frame(static_cast<int>(size));
  return 0;
}
