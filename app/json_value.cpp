/*
 * Reads values out of JSON whose type is not certain, without throwing on an unexpected one. The
 * functions ending in At check that the parent is an object holding the key, then pass the value
 * to numberOf, textOf or isTrue; wholeAt narrows what numberAt found. A failed read is an empty
 * optional, or false for a flag.
 */
#include "app/json_value.hpp"

#include <cmath>
#include <cstdlib>

#include "app/helpers.hpp"

namespace lumora {

std::optional<double> numberOf(const nlohmann::json& v) {
  if (v.is_number()) {
    const double d = v.get<double>();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
  }
  if (!v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // Blanks after the number are accepted and other trailing text is not: "12 " reads as 12, "12px"
  // gives nothing.
  while (end && (*end == ' ' || *end == '\t'))
    ++end;
  if (end == s.c_str() || (end && *end != '\0') || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<double> numberAt(const nlohmann::json& o, const char* key) {
  if (!o.is_object()) return std::nullopt;
  const auto it = o.find(key);
  return it == o.end() ? std::nullopt : numberOf(*it);
}

std::optional<long> wholeAt(const nlohmann::json& o, const char* key) {
  // Well inside both a long and a double's exact whole numbers.
  constexpr double kLimit = 1e15;
  const auto d = numberAt(o, key);
  // The limit comes before llround, whose result is unspecified outside its range. Halves round
  // away from zero: 2.5 gives 3, -2.5 gives -3.
  if (!d || std::fabs(*d) > kLimit) return std::nullopt;
  return static_cast<long>(std::llround(*d));
}

std::optional<std::string> textOf(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
  if (v.is_number()) return number_text(v.get<double>());
  return std::nullopt;
}

std::optional<std::string> textAt(const nlohmann::json& o, const char* key) {
  if (!o.is_object()) return std::nullopt;
  const auto it = o.find(key);
  return it == o.end() ? std::nullopt : textOf(*it);
}

bool isTrue(const nlohmann::json& v) {
  return (v.is_string() && v.get_ref<const std::string&>() == "true") ||
         (v.is_boolean() && v.get<bool>());
}

bool isTrueAt(const nlohmann::json& o, const char* key) {
  if (!o.is_object()) return false;
  const auto it = o.find(key);
  return it != o.end() && isTrue(*it);
}

}  // namespace lumora
