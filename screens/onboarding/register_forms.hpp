#pragma once

#include "screens/onboarding/register_page.hpp"

namespace lumora::registration {

// Page 1, "register": the Facebook name, first name, surname, gender and occupation.
PageForm registerForm();
// Page 2, "register2": birth date, e-mail, phone, house number and village number.
PageForm register2Form();
// Page 3, "register3": village, building, lane, road and sub-district.
PageForm register3Form();
// Page 4, "register4": district, province, postcode and the two consents.
PageForm register4Form();

}  // namespace lumora::registration
