/*
 * Runs one table of cases through paidInvites, which takes an inviter, the invited ids and the
 * settings and returns the ids that earn a reward, in the order given.
 */
#include <gtest/gtest.h>

#include "game/invites.hpp"

namespace lumora::server {
namespace {

using Ids = std::vector<std::string>;

struct InviteCase {
  const char* name;
  Inviter inviter;
  std::vector<InvitedId> ids;
  Ids paid;
};
// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const InviteCase& c, std::ostream* os) {
  *os << c.name;
}

class PaidInvitesTest : public ::testing::TestWithParam<InviteCase> {};

TEST_P(PaidInvitesTest, OnlyNewOutsidersPayARegisteredInviter) {
  Settings s;
  // A small cap lets four ids exceed it: 5, 6 and 7 pay, 8 does not.
  s.invites_per_day = 3;
  EXPECT_EQ(paidInvites(GetParam().inviter, GetParam().ids, s), GetParam().paid);
}

const Inviter me{"1", true, 0};

// Two earlier invites leave room for one under the cap of 3, so of 7 and 8 only 7 pays.
INSTANTIATE_TEST_SUITE_P(
    Invites, PaidInvitesTest,
    ::testing::Values(
        InviteCase{"NewIdsPay", me, {{"7"}, {"8"}}, Ids{"7", "8"}},
        InviteCase{"OwnIdDoesNot", me, {{"1"}, {"7"}}, Ids{"7"}},
        InviteCase{"PlayerDoesNot", me, {{"7", true}, {"8"}}, Ids{"8"}},
        InviteCase{"InvitedBeforeDoesNot", me, {{"7", false, true}, {"8"}}, Ids{"8"}},
        InviteCase{"RepeatInOneDialogPaysOnce", me, {{"7"}, {"7"}}, Ids{"7"}},
        InviteCase{"CappedPerDay", me, {{"5"}, {"6"}, {"7"}, {"8"}}, Ids{"5", "6", "7"}},
        InviteCase{"CapCountsEarlierInvites", {"1", true, 2}, {{"7"}, {"8"}}, Ids{"7"}},
        InviteCase{"UnregisteredInviterEarnsNothing", {"1", false, 0}, {{"7"}}, Ids{}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::server
