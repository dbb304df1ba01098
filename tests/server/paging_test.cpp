// The one paging rule every paged list (shop, bag, donation, friends) follows.
#include <gtest/gtest.h>

#include "game/paging.hpp"

namespace lumora::server {
namespace {

// One page request and the span expected for it: with 9 items, page 3 and size 4, two full pages
// come before, so first is 8, count is 1 and pageall is 3.
struct PageCase {
  const char* name;
  std::size_t total;
  std::int64_t page, size;
  // A page before the first or past the last is expected as first equal to total with count 0:
  // pages 0 and 4 of 9 items both give 9 and 0.
  std::size_t first, count;
  std::int64_t pageall;
};
// GoogleTest finds this by the argument's type and prints the name in place of raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

class PageSpanTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageSpanTest, LiesWhereTheRuleSays) {
  const PageCase& c = GetParam();
  const PageSpan span = pageSpan(c.total, c.page, c.size);
  EXPECT_EQ(span.first, c.first);
  EXPECT_EQ(span.count, c.count);
  EXPECT_EQ(span.pageall, c.pageall);
}

// The last argument puts each case's name into its test's name, so a new case needs a unique one
// without spaces.
INSTANTIATE_TEST_SUITE_P(Pages, PageSpanTest,
                         ::testing::Values(PageCase{"EmptyListHasOnePage", 0, 1, 4, 0, 0, 1},
                                           PageCase{"EmptyListPastItsPage", 0, 2, 15, 0, 0, 1},
                                           PageCase{"FullPage", 8, 2, 4, 4, 4, 2},
                                           PageCase{"LastPageOfOne", 9, 3, 4, 8, 1, 3},
                                           PageCase{"ExactlyOnePage", 4, 1, 4, 0, 4, 1},
                                           PageCase{"PastTheLast", 9, 4, 4, 9, 0, 3},
                                           PageCase{"FarPastTheLast", 3, 100000, 3, 3, 0, 1},
                                           PageCase{"BeforeTheFirst", 9, 0, 4, 9, 0, 3},
                                           PageCase{"DonationsThreeAPage", 4, 2, 3, 3, 1, 2},
                                           PageCase{"FriendsFifteenAPage", 17, 2, 15, 15, 2, 2},
                                           PageCase{"SizeBelowOneCountsAsOne", 2, 2, 0, 1, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::server
