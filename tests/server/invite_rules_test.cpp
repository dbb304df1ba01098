/*
 * Runs paidInvites() over a table of cases, each giving an inviter, the ids invited in one go and
 * the ids expected to pay, in order. The cases cover the reasons an id earns nothing: it is not a
 * friend, is the inviter's own, already plays, was invited before, is repeated, or falls beyond
 * the daily cap. Every case shares the cap set in the test body, so the expected lists depend on
 * it.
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
// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, not
// its raw bytes.
void PrintTo(const InviteCase& c, std::ostream* os) {
  *os << c.name;
}

class PaidInvitesTest : public ::testing::TestWithParam<InviteCase> {};

TEST_P(PaidInvitesTest, OnlyNewOutsidersPayARegisteredInviter) {
  Settings s;
  // The capped cases are worked out for three: four new friends pay for the first three, and an
  // inviter with two earlier invites has one place left, so "7" pays and "8" does not.
  s.invites_per_day = 3;
  EXPECT_EQ(paidInvites(GetParam().inviter, GetParam().ids, s), GetParam().paid);
}

const Inviter me{"1", true, 0};

// A friend of the inviter's on Facebook, and what the server knows of them.
InvitedId friendOf(std::string id, bool plays = false, bool invitedBefore = false) {
  // The fixed true marks a confirmed friend; a bare {"7"} in the table leaves it at its default
  // and stands for a made-up id.
  return {std::move(id), true, plays, invitedBefore};
}

INSTANTIATE_TEST_SUITE_P(
    Invites, PaidInvitesTest,
    ::testing::Values(
        InviteCase{"NewFriendsPay", me, {friendOf("7"), friendOf("8")}, Ids{"7", "8"}},
        InviteCase{"MadeUpIdsDoNot", me, {{"7"}, friendOf("8"), {"9"}}, Ids{"8"}},
        InviteCase{"OwnIdDoesNot", me, {friendOf("1"), friendOf("7")}, Ids{"7"}},
        InviteCase{"PlayerDoesNot", me, {friendOf("7", true), friendOf("8")}, Ids{"8"}},
        InviteCase{
            "InvitedBeforeDoesNot", me, {friendOf("7", false, true), friendOf("8")}, Ids{"8"}},
        InviteCase{"RepeatInOneDialogPaysOnce", me, {friendOf("7"), friendOf("7")}, Ids{"7"}},
        InviteCase{"CappedPerDay",
                   me,
                   {friendOf("5"), friendOf("6"), friendOf("7"), friendOf("8")},
                   Ids{"5", "6", "7"}},
        InviteCase{"MadeUpIdsTakeNoPlaceUnderTheCap",
                   me,
                   {{"4"}, {"5"}, {"6"}, friendOf("7"), friendOf("8")},
                   Ids{"7", "8"}},
        InviteCase{
            "CapCountsEarlierInvites", {"1", true, 2}, {friendOf("7"), friendOf("8")}, Ids{"7"}},
        InviteCase{"UnregisteredInviterEarnsNothing", {"1", false, 0}, {friendOf("7")}, Ids{}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::server
