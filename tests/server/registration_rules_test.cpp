/*
 * Runs registrationFault over a table of forms. Every FormCase starts from a form that passes,
 * applies its own change and compares the fault reported with the expected text. filledForm takes
 * its keys from registrationFields(), so a field added there is filled in for all cases. The test
 * turns "no fault" into "", which lets one string comparison cover accepted and refused forms.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/registration.hpp"

namespace lumora::server {
namespace {

// A form as the pages would send it, every required field filled in.
RegistrationForm filledForm() {
  RegistrationForm form;
  for (const FormField& field : registrationFields())
    form[field.key] = field.required ? "x" : "";
  // Set after the loop, which would otherwise replace the date with a filler that has no year,
  // month and day.
  form["birthday"] = "2530-5-01";
  return form;
}

struct FormCase {
  const char* name;
  std::function<void(RegistrationForm&)> change;
  const char* fault;  // "" when the form may be stored
};
// GoogleTest finds this by argument lookup and prints the name on a failure; without it the struct
// would show as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
  *os << c.name;
}

class RegistrationFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(RegistrationFormTest, NamesTheFirstFault) {
  RegistrationForm form = filledForm();
  GetParam().change(form);
  EXPECT_EQ(registrationFault(form).value_or(""), GetParam().fault);
}

// Each letter takes three bytes in UTF-8, so thai(100) is 300 bytes but 100 characters: the limit
// cases hold only if characters are counted. The NotUtf8 case is the first two bytes of this same
// letter.
std::string thai(std::size_t letters) {
  std::string s;
  for (std::size_t i = 0; i < letters; ++i)
    s += "ก";
  return s;
}

// The names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Forms, RegistrationFormTest,
    ::testing::Values(
        FormCase{"Filled", [](auto&) {}, ""},
        FormCase{"BlanksCountAsTyped", [](auto& f) { f["village"] = "  "; }, ""},
        FormCase{"GenderAndCodesMayBeEmpty", [](auto& f) { f["code2"] = "A1"; }, ""},
        FormCase{"FacebookNameFirst",
                 [](auto& f) {
                   // Two fields are emptied at once to show that only the first is named.
                   f["fbname"] = "";
                   f["firstname"] = "";
                 },
                 "fbname is empty"},
        // The pages' order: the building on page 3 comes before the district on page 4.
        FormCase{"PageOrder",
                 [](auto& f) {
                   f["amphoe"] = "";
                   f["building"] = "";
                 },
                 "building is empty"},
        FormCase{"MissingIsEmpty", [](auto& f) { f.erase("postcode"); }, "postcode is empty"},
        FormCase{"TwoDigitYear", [](auto& f) { f["birthday"] = "99-5-01"; }, ""},
        FormCase{"NoYear", [](auto& f) { f["birthday"] = "-5-01"; },
                 "birthday must read year-month-day"},
        FormCase{"NoMonth", [](auto& f) { f["birthday"] = "99--01"; },
                 "birthday must read year-month-day"},
        FormCase{"NoDay", [](auto& f) { f["birthday"] = "99-5-"; },
                 "birthday must read year-month-day"},
        FormCase{"OnePart", [](auto& f) { f["birthday"] = "1990"; },
                 "birthday must read year-month-day"},
        FormCase{"Gender", [](auto& f) { f["gender"] = "female"; }, ""},
        FormCase{"OtherGender", [](auto& f) { f["gender"] = "x"; },
                 "gender must be male, female or empty"},
        FormCase{"ThaiNameAtTheLimit", [](auto& f) { f["firstname"] = thai(100); }, ""},
        FormCase{"ThaiNameTooLong", [](auto& f) { f["firstname"] = thai(101); },
                 "firstname is longer than 100 characters"},
        FormCase{"NotUtf8", [](auto& f) { f["road"] = "\xE0\xB8"; }, "road is not UTF-8 text"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumora::server
