#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/settings.hpp"

namespace lumora::server {

// One id of an invite dialog's result, with what the server knows of it.
struct InvitedId {
  std::string id;
  bool facebookFriend = false;  // on the inviter's friend list as last read from Facebook
  bool plays = false;           // a registered player already
  bool invitedBefore = false;   // by this inviter, on any day
};

struct Inviter {
  std::string fbid;
  bool registered = false;
  std::int64_t invitedToday = 0;  // invites already paid today
};

// The ids that earn the inviter `invite_coins` each, in the dialog's order: only the inviter's
// Facebook friends, never the inviter's own id, an id that already plays or one this inviter
// invited before (a repeat within one dialog included), at most `invites_per_day` a Thai day,
// and only for a registered inviter. The dialog's result is the app's word alone; the friend
// list is Facebook's, so made-up ids pay nothing.
std::vector<std::string> paidInvites(const Inviter& inviter, const std::vector<InvitedId>& ids,
                                     const Settings& settings);

}  // namespace lumora::server
