#include "game/registration.hpp"

namespace lumora::server {

namespace {

// The number of bytes a UTF-8 sequence takes by its first byte; 0 for a byte that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The number of characters of a UTF-8 text, or nothing when it is not UTF-8.
std::optional<std::size_t> utf8Length(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
    if (n == 0 || i + n > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    }
    i += n;
  }
  return count;
}

std::string valueOf(const RegistrationForm& form, const std::string& key) {
  const auto it = form.find(key);
  return it == form.end() ? std::string() : it->second;
}

// Year, month and day joined by "-", each part typed: nothing empty before the first dash, after
// the last or between them.
bool holdsThreeParts(const std::string& birthday) {
  const std::size_t first = birthday.find('-');
  const std::size_t last = birthday.rfind('-');
  return first != std::string::npos && first > 0 && last > first + 1 && last + 1 < birthday.size();
}

}  // namespace

const std::vector<FormField>& registrationFields() {
  static const std::vector<FormField> fields = {
      {"fbname", 100, true},   {"fbfirstname", 100, false}, {"firstname", 100, true},
      {"lastname", 100, true}, {"gender", 6, false},        {"work", 100, true},
      {"birthday", 32, true},  {"email", 254, true},        {"phone", 32, true},
      {"number", 32, true},    {"moo", 32, true},           {"village", 150, true},
      {"building", 150, true}, {"soi", 150, true},          {"road", 150, true},
      {"tambon", 150, true},   {"amphoe", 150, true},       {"province", 150, true},
      {"postcode", 16, true},  {"code1", 64, false},        {"code2", 64, false},
      {"code3", 64, false},
  };
  return fields;
}

std::optional<std::string> registrationFault(const RegistrationForm& form) {
  for (const FormField& field : registrationFields()) {
    const std::string key = field.key;
    const std::string value = valueOf(form, key);
    if (field.required && value.empty()) return key + " is empty";
    const auto length = utf8Length(value);
    if (!length) return key + " is not UTF-8 text";
    if (*length > field.maxChars) {
      return key + " is longer than " + std::to_string(field.maxChars) + " characters";
    }
    if (key == "birthday" && !holdsThreeParts(value)) return "birthday must read year-month-day";
    if (key == "gender" && !value.empty() && value != "male" && value != "female") {
      return "gender must be male, female or empty";
    }
  }
  return std::nullopt;
}

}  // namespace lumora::server
