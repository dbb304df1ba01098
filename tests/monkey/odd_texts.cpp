#include "odd_texts.hpp"

namespace monkey {

namespace {

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i)
    out += piece;
  return out;
}

}  // namespace

const std::vector<std::string>& oddTexts() {
  static const std::vector<std::string> texts = {
      "",
      "   ",
      "สมชาย",
      "นางสาว กมลา บุญมา",
      // Thai marks stacked on one letter, and marks with no letter to sit on.
      "ก\u0e34\u0e35\u0e36\u0e37\u0e48\u0e49\u0e4a\u0e4b",
      "\u0e48\u0e49\u0e31",
      "๑๒๓๔๕๖๗๘๙๐",
      "ฯลฯ ๆ ฿",
      // Emoji: joined sequences, a flag, a skin tone, a keycap.
      "🏃‍♀️💧🔥",
      "🇹🇭👍🏽1️⃣",
      "👨‍👩‍👧‍👦",
      // Right to left, and the marks that turn text around or hide it.
      "مرحبا بالعالم",
      "\u202eabc\u202c",
      "\u200b\u200d\ufeff",
      "\U0010ffff\ufffd",
      // Control characters, a terminal escape and a NUL in the middle.
      "\t\n\r\x01\x1b[31m\x7f",
      std::string("a\0b", 3),
      "line one\nline two\nline three",
      // Numbers as a form gets them wrong.
      "0",
      "-1",
      "99999999999999999999999",
      "1e308",
      "NaN",
      "31",
      "2569",
      "0812345678",
      "10110",
      // Text that means something elsewhere.
      "'; DROP TABLE players; --",
      "%s%s%n%x",
      "../../../../etc/passwd",
      "<script>alert(1)</script>",
      "{\"ok\":true}",
      "a&b=c?d#e",
      // Very long: 10,000 characters, in one script and in another.
      std::string(10000, 'x'),
      repeated("ก", 10000),
      repeated("😀", 2000),
  };
  return texts;
}

}  // namespace monkey
