#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lumora::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A reply body as the game-server client hands it on: only a JSON object reaches a handler.
inline std::optional<nlohmann::json> replyOf(const std::uint8_t* data, std::size_t size) {
  auto doc = nlohmann::json::parse(textOf(data, size), nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  return doc;
}

// A broken promise of a reader: abort, which libFuzzer reports with the input that did it.
inline void expect(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace lumora::fuzz
