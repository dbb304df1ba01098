#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumora {

// Readers for reply fields that may come as a number or as text. A field that is missing or
// holds neither gives nothing, so a handler can treat it as a bad reply.
std::optional<double> numberOf(const nlohmann::json& value);
std::optional<double> numberAt(const nlohmann::json& object, const char* key);
// The same read as a whole number (rounded); nothing when it does not fit one, so a wild value
// cannot overflow a count.
std::optional<long> wholeAt(const nlohmann::json& object, const char* key);
// Text of a value: a text as it is, a whole number without a decimal part, true/false as words.
std::optional<std::string> textOf(const nlohmann::json& value);
std::optional<std::string> textAt(const nlohmann::json& object, const char* key);
// The flag "true" (or a JSON true, where a reply may carry either).
bool isTrue(const nlohmann::json& value);
bool isTrueAt(const nlohmann::json& object, const char* key);

}  // namespace lumora
