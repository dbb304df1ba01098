/*
 * Holds the rules for gifts of water, tool requests and notice texts as plain functions of their
 * arguments.
 */
#include "game/friend_help.hpp"

#include <algorithm>
#include <string_view>

namespace lumora::server {

namespace {

void replaceAll(std::string& text, std::string_view field, const std::string& value) {
  // The search resumes after the inserted value, so a value that contains the field cannot loop
  // forever.
  for (std::size_t at = text.find(field); at != std::string::npos;
       at = text.find(field, at + value.size())) {
    text.replace(at, field.size(), value);
  }
}

}  // namespace

double waterAfterGift(double water, int gift) {
  // Negative inputs count as 0: water 95 with gift 20 gives 100.
  return std::min(100.0, std::max(0.0, water) + std::max(0, gift));
}

ToolAnswer answerToolRequest(bool servedAlready, std::int64_t held, std::int64_t asked) {
  if (servedAlready) return ToolAnswer::Served;
  return held >= asked ? ToolAnswer::Send : ToolAnswer::TooFew;
}

std::string noticeMessage(const std::string& text, const std::string& tool, std::int64_t num) {
  std::string out = text;
  // The number goes in first, so a "{num}" within the tool's name stays as it is.
  replaceAll(out, "{num}", std::to_string(num));
  replaceAll(out, "{tool}", tool);
  return out;
}

}  // namespace lumora::server
