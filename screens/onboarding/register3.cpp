/*
 * Describes the third registration page as data: five plain text rows that continue the address,
 * followed by register4.
 */
#include "screens/onboarding/register_forms.hpp"

namespace lumora::registration {

PageForm register3Form() {
  // Each row's id matches its Reg member, and {} leaves the keyboard type at its default.
  return {3,
          {
              {"หมู่บ้าน", Input::Field, "village", &Reg::village, {}, "กรุณาใส่หมู่บ้าน"},
              {"อาคาร", Input::Field, "building", &Reg::building, {}, "กรุณาใส่อาคาร"},
              {"ซอย", Input::Field, "soi", &Reg::soi, {}, "กรุณาใส่ซอย"},
              {"ถนน", Input::Field, "road", &Reg::road, {}, "กรุณาใส่ถนน"},
              {"ตำบล / แขวง", Input::Field, "tambon", &Reg::tambon, {}, "กรุณาใส่ตำบลหรือแขวง"},
          },
          "register4"};
}

}  // namespace lumora::registration
