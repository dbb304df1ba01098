#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora::registration {

// The most characters register.php keeps for the reg field typed into the field of that id
// ("firstname", "code1"; "day", "month" and "year" share the birthday's); 0 for an id it does not
// know. A field never takes more, so that nothing typed can make the server refuse the form on
// page 5, where the player could not go back to mend it.
std::size_t registrationLimit(std::string_view fieldId);

// `text` cut to the characters register.php keeps for `key` ("fbname"): the Facebook profile's
// names go into the form untyped, and one longer than the server keeps would have the whole
// registration refused every time it is sent.
std::string withinLimit(std::string_view key, std::string_view text);

}  // namespace lumora::registration
