#include "screens/onboarding/registration_limits.hpp"

namespace lumora::registration {

namespace {

constexpr struct {
  std::string_view id;
  std::size_t maxChars;
} kLimits[] = {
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

}  // namespace lumora::registration
