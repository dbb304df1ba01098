/*
 * Describes the first registration page as data, from name to occupation, and names register2 as
 * the page after it.
 */
#include "screens/onboarding/register_forms.hpp"

namespace lumora::registration {

// The gender row stops after its null id, so it has no message and its remaining members keep
// their defaults.
PageForm registerForm() {
  return {1,
          {
              {"FACEBOOK", Input::FacebookName, nullptr, nullptr, {}, "กรุณาใส่ชื่อ Facebook"},
              {"ชื่อ", Input::Field, "firstname", &Reg::firstname, {}, "กรุณาใส่ชื่อ"},
              {"นามสกุล", Input::Field, "lastname", &Reg::lastname, {}, "กรุณาใส่นามสกุล"},
              {"เพศ", Input::Gender, nullptr},
              {"อาชีพ", Input::Field, "work", &Reg::work, {}, "กรุณาใส่อาชีพ"},
          },
          "register2"};
}

}  // namespace lumora::registration
