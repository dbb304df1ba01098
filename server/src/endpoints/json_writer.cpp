/*
 * Builds JSON text by appending to one string, with a stack of flags that tells where commas
 * belong. Each value passes through next, which writes the comma and key, before its own text is
 * added. Calls must be balanced: an end without its begin would pop an empty stack, and the
 * brackets are not checked against each other.
 */
#include "endpoints/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace lumora::server {

namespace {

// The length of the UTF-8 sequence at the start of `s`, or 0 when it is not a valid one.
std::size_t utf8Length(std::string_view s) {
  // Reads the first byte unchecked, so s must not be empty; quoted calls it only while text
  // remains.
  const auto b = static_cast<unsigned char>(s[0]);
  std::size_t n = 0;
  unsigned min = 0;
  unsigned code = 0;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) {
    n = 2, min = 0x80, code = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3, min = 0x800, code = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, code = b & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    code = (code << 6) | (c & 0x3F);
  }
  // Rejects overlong forms, values past the end of Unicode and surrogates. C0 80 decodes to 0,
  // below the two-byte minimum of 0x80, so it is invalid.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

// Outside any object or array there is no flag and so no comma. An empty key writes no key at all,
// which is what array elements need.
void JsonWriter::next(std::string_view key) {
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
  if (!key.empty()) {
    quoted(key);
    out_ += ':';
  }
}

void JsonWriter::quoted(std::string_view s) {
  out_ += '"';
  while (!s.empty()) {
    const char c = s[0];
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
      s.remove_prefix(1);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      // Six characters and the closing zero fit the buffer, as c is below 0x20 here.
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out_ += escaped;
      s.remove_prefix(1);
    } else if (const std::size_t n = utf8Length(s)) {
      out_.append(s.substr(0, n));
      s.remove_prefix(n);
    } else {
      // Only one byte is dropped, so reading resumes at the next one: a sequence cut short to E2
      // 82 becomes two replacement characters.
      out_ += "\xEF\xBF\xBD";
      s.remove_prefix(1);
    }
  }
  out_ += '"';
}

JsonWriter& JsonWriter::beginObject(std::string_view key) {
  next(key);
  out_ += '{';
  // Pushed after next, which must mark the enclosing level, not this new one.
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endObject() {
  out_ += '}';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::beginArray(std::string_view key) {
  next(key);
  out_ += '[';
  first_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::endArray() {
  out_ += ']';
  first_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::text(std::string_view key, std::string_view value) {
  next(key);
  quoted(value);
  return *this;
}

JsonWriter& JsonWriter::number(std::string_view key, std::int64_t value) {
  next(key);
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_.append(buffer, end);
  return *this;
}

JsonWriter& JsonWriter::real(std::string_view key, double value) {
  next(key);
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  const std::string_view written(buffer, static_cast<std::size_t>(end - buffer));
  out_.append(written);
  // 5 is written as "5" and becomes "5.0", while "1e+22" already reads as a real and stays as it
  // is.
  if (written.find_first_of(".en") == std::string_view::npos) out_ += ".0";
  return *this;
}

}  // namespace lumora::server
