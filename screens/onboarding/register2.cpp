/*
 * Describes the second registration page as data: birthday, contact details and the start of the
 * address, followed by register3.
 */
#include "screens/onboarding/register_forms.hpp"

namespace lumora::registration {

PageForm register2Form() {
  using engine::KeyboardType;
  // Values are matched by position. The email row's nullptr fills the place where register4 puts
  // its consent text, so that &Me::email lands in the member after it.
  return {2,
          {
              {"วัน/เดือน/ปีเกิด", Input::Birthday, nullptr, &Reg::birthday, KeyboardType::Number,
               "กรุณาใส่วันเดือนปีเกิด"},
              {"อีเมล", Input::Field, "email", &Reg::email, KeyboardType::Email, "กรุณาใส่อีเมลล์",
               nullptr, &Me::email},
              {"โทรศัพท์", Input::Field, "phone", &Reg::phone, KeyboardType::Number,
               "กรุณาใส่หมายเลขโทรศัพท์"},
              {"บ้านเลขที่", Input::Field, "number", &Reg::number, {}, "กรุณาใส่ บ้านเลขที่หรือหมู่ที่"},
              {"หมู่ที่", Input::Field, "moo", &Reg::moo, {}, "กรุณาใส่หมู่บ้านหรืออาคาร"},
          },
          "register3"};
}

}  // namespace lumora::registration
