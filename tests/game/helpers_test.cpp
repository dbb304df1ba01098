/*
 * Pins down the number and text helpers with pairs of input and expected output, without a running
 * game. The cases hold the edges callers meet: negative halves, empty text, line breaks and stray
 * separators.
 */
#include <gtest/gtest.h>

#include "app/helpers.hpp"

namespace lumora {
namespace {

// Grouping needs the digits at the start, after an optional minus; "abc1234" and a fraction stay
// as they are.
TEST(CommaValue, GroupsOnlyTheLeadingRun) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"123", "123"},
               {"1234", "1,234"},
               {"1234567", "1,234,567"},
               {"-1234567", "-1,234,567"},
               {"-1234.5", "-1,234.5"},
               {"abc1234", "abc1234"},
               {"", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(comma_value(std::string_view(c.in)), c.out) << c.in;
}

// Rounding comes before grouping, so 999.999 gains a comma. A negative amount rounded to zero
// keeps its sign, and "()" wraps the number instead of leading it.
TEST(FormatNum, FollowsTheRoundingAndSignRules) {
  struct Case {
    double amount;
    int decimals;
    const char* prefix;
    const char* negative;
    const char* out;
  } cases[] = {
      {1234567, 0, "", "-", "1,234,567"}, {2.5, 0, "", "-", "3"},
      {-2.6, 0, "", "-", "-3"},           {0, 0, "", "-", "0"},
      {-0.4, 0, "", "-", "-0"},           {-2.5, 0, "", "-", "-2"},
      {1234.5, 2, "", "-", "1,234.50"},   {0.05, 2, "", "-", "0.05"},
      {999.999, 2, "", "-", "1,000.00"},  {-1234.5, 2, "", "()", "(1,234.50)"},
      {12.5, 2, "$", "-", "$12.50"},      {1234567.9, 0, "", "-", "1,234,568"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_num(c.amount, c.decimals, c.prefix, c.negative), c.out) << c.amount;
  }
}

TEST(Round, HalvesGoUp) {
  EXPECT_EQ(round(-2.5), -2);
  EXPECT_EQ(round(2.5), 3);
  EXPECT_DOUBLE_EQ(round(2.345, 2), 2.35);
}

TEST(UrlEncode, EncodesByteByByte) {
  EXPECT_EQ(url_encode(std::string_view("a b&c")), "a+b%26c");
  EXPECT_EQ(url_encode(std::string_view("+")), "%2B");
  // A line break is sent as CR LF; decoding makes it one "\n" again.
  EXPECT_EQ(url_encode(std::string_view("\n")), "%0D%0A");
  EXPECT_EQ(url_encode(std::string_view("A-Z_a.z~")), "A-Z_a.z~");
  EXPECT_EQ(url_encode(std::string_view("ก")), "%E0%B8%81");
  EXPECT_EQ(url_encode(std::optional<std::string>()), std::nullopt);
}

// Empty runs are dropped, and without a separator whitespace splits.
TEST(Split, TakesRunsBetweenSeparators) {
  using V = std::vector<std::string>;
  EXPECT_EQ(split("12.75", "."), (V{"12", "75"}));
  EXPECT_EQ(split("12", "."), (V{"12"}));
  EXPECT_EQ(split("a..b", "."), (V{"a", "b"}));
  EXPECT_EQ(split(" a  b\tc "), (V{"a", "b", "c"}));
  EXPECT_EQ(split("Y|77", "|"), (V{"Y", "77"}));
}

TEST(UrlDecode, UndoesFormEncoding) {
  EXPECT_EQ(url_decode("a+b%26c%0D%0Ad"), "a b&c\nd");
  // A percent sign with no digits after it is kept.
  EXPECT_EQ(url_decode("100%"), "100%");
}

}  // namespace
}  // namespace lumora
