/*
 * Turns the profile and the finished form into the request for register.php. The two profile names
 * are cut to length here because they never pass through a text field. The typed entries go as
 * they stand in reg, since the pages set each field's limit when they make it.
 */
#include "screens/onboarding/registration_body.hpp"

#include "screens/onboarding/registration_limits.hpp"

namespace lumora::registration {

Query registrationBody(const Me& me, const Reg& reg) {
  Query q = Query::bare();
  q.addFbid()
      .add("fbname", withinLimit("fbname", me.fbfullname))
      .add("fbfirstname", withinLimit("fbfirstname", me.fbfirstname))
      .add("firstname", reg.firstname)
      .add("lastname", reg.lastname)
      .add("gender", reg.gender)
      .add("email", reg.email)
      .add("work", reg.work)
      .add("birthday", reg.birthday)
      .add("phone", reg.phone)
      .add("number", reg.number)
      .add("moo", reg.moo)
      .add("village", reg.village)
      .add("building", reg.building)
      .add("soi", reg.soi)
      .add("road", reg.road)
      .add("tambon", reg.tambon)
      .add("amphoe", reg.amphoe)
      .add("province", reg.province)
      .add("postcode", reg.postcode)
      .add("code1", reg.code1)
      .add("code2", reg.code2)
      .add("code3", reg.code3);
  return q;
}

}  // namespace lumora::registration
