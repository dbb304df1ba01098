#include "screens/onboarding/registration_limits.hpp"

namespace lumora::registration {

namespace {

constexpr struct {
  std::string_view id;
  std::size_t maxChars;
} kLimits[] = {
    {"fbname", 100},
    {"fbfirstname", 100},
    {"firstname", 100},
    {"lastname", 100},
    {"work", 100},
    {"email", 254},
    {"phone", 32},
    {"number", 32},
    {"moo", 32},
    {"village", 150},
    {"building", 150},
    {"soi", 150},
    {"road", 150},
    {"tambon", 150},
    {"amphoe", 150},
    {"province", 150},
    {"postcode", 16},
    {"code1", 64},
    {"code2", 64},
    {"code3", 64},
    // The birthday goes as year-month-day in 32 characters: ten for each part and the dashes.
    {"day", 10},
    {"month", 10},
    {"year", 10},
};

}  // namespace

std::size_t registrationLimit(std::string_view fieldId) {
  for (const auto& limit : kLimits) {
    if (limit.id == fieldId) return limit.maxChars;
  }
  return 0;
}

std::string withinLimit(std::string_view key, std::string_view text) {
  const std::size_t most = registrationLimit(key);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that does not continue one.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > most)
      return std::string(text.substr(0, i));
  }
  return std::string(text);
}

}  // namespace lumora::registration
