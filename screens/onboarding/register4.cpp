/*
 * Describes the fourth registration page as data: the last three address rows and two consent
 * boxes, followed by register5.
 */
#include "screens/onboarding/register_forms.hpp"

namespace lumora::registration {

PageForm register4Form() {
  // The consent rows tie no Reg member to their box, hence the nullptr after the id. Their last
  // value is the wording of the consent, and the message before it asks the player to agree.
  return {4,
          {
              {"อำเภอ / เขต", Input::Field, "amphoe", &Reg::amphoe, {}, "กรุณาใส่อำเภอหรือเขต"},
              {"จังหวัด", Input::Field, "province", &Reg::province, {}, "กรุณาใส่จังหวัด"},
              {"รหัสไปรษณีย์", Input::Field, "postcode", &Reg::postcode, {}, "กรุณาใส่รหัสไปรษณีย์"},
              {"ร่วมลงนาม",
               Input::Consent,
               "signCheckbox",
               nullptr,
               {},
               "กรุณาร่วมลงนาม",
               "ขอพระองค์ทรงพระเจริญยิ่งยืนนาน"},
              // U+F70A after "การร" is the font's lowered tone mark, shown as it is.
              {"อ่านยอมรับ",
               Input::Consent,
               "readCheckbox",
               nullptr,
               {},
               "กรุณายอมรับเงื่อนไข",
               "เงื่อนไขการร\uF70Aวมกิจกรรมแล้ว"},
          },
          "register5"};
}

}  // namespace lumora::registration
