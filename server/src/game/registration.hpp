#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumora::server {

// One field of the registration form besides fbid.
struct FormField {
  const char* key;
  std::size_t maxChars;  // counted in characters, so a Thai name gets the room a Latin one has
  bool required;
};

// The fields of the form in the order the registration pages check them.
const std::vector<FormField>& registrationFields();

// The form as sent: field key to value.
using RegistrationForm = std::map<std::string, std::string>;

// The first fault of a form, as a sentence naming the field; nothing when it may be stored. A
// required field only has to be non-empty (a text of blanks is filled in, as on the pages); the
// birthday must hold its three parts, year-month-day, each typed; gender is "male", "female" or
// left out.
std::optional<std::string> registrationFault(const RegistrationForm& form);

}  // namespace lumora::server
