// What a single-line text field keeps of a text typed or pasted into it: one line, and no more
// characters than its limit.
#include <gtest/gtest.h>

#include "engine/text_field.hpp"

namespace engine::testing {
namespace {

struct LimitCase {
  const char* name;
  std::size_t maxChars;
  std::string typed;
  std::string kept;
};
void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class TextFieldLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TextFieldLimit, KeepsTheFirstCharactersWhole) {
  const LimitCase& c = GetParam();
  TextField field(100, 30);
  field.maxChars = c.maxChars;
  int changes = 0;
  field.onChange = [&] { ++changes; };
  field.type(c.typed);
  EXPECT_EQ(field.text(), c.kept);
  EXPECT_EQ(changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldLimit,
    ::testing::Values(LimitCase{"NoLimit", 0, std::string(10000, 'x'), std::string(10000, 'x')},
                      LimitCase{"Fits", 5, "abcde", "abcde"},
                      LimitCase{"Latin", 3, "abcdef", "abc"},
                      // Characters, not bytes: a Thai letter is three bytes, an emoji four.
                      LimitCase{"Thai", 3, "สมชาย", "สมช"}, LimitCase{"Emoji", 2, "😀😀😀", "😀😀"},
                      LimitCase{"NulCounts", 2, std::string("a\0b", 3), std::string("a\0", 2)},
                      LimitCase{"Long", 100, std::string(10000, 'x'), std::string(100, 'x')},
                      // A line break becomes a space, before the limit counts.
                      LimitCase{"LineBreaks", 0, "one\ntwo\r\nthree\rfour", "one two three four"},
                      LimitCase{"LineBreakCountsOnce", 7, "one\r\ntwo!", "one two"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFieldLimitTest, AppendingPastTheLimitKeepsWhatWasThere) {
  TextField field(100, 30);
  field.maxChars = 4;
  field.type("ab");
  field.appendText("cdef");
  EXPECT_EQ(field.text(), "abcd");
  field.backspace();
  EXPECT_EQ(field.text(), "abc");
}

}  // namespace
}  // namespace engine::testing
