/*
 * Walks the dialog's ids once, in order, and collects those that pay until the day's allowance
 * runs out.
 */
#include "game/invites.hpp"

#include <algorithm>

namespace lumora::server {

std::vector<std::string> paidInvites(const Inviter& inviter, const std::vector<InvitedId>& ids,
                                     const Settings& settings) {
  std::vector<std::string> paid;
  if (!inviter.registered) return paid;
  // Zero or less, as when today's count already meets the limit, ends the loop at its first id.
  std::int64_t left = settings.invites_per_day - inviter.invitedToday;
  for (const InvitedId& invited : ids) {
    if (left <= 0) break;
    if (!invited.facebookFriend || invited.id == inviter.fbid || invited.plays ||
        invited.invitedBefore) {
      continue;
    }
    if (std::find(paid.begin(), paid.end(), invited.id) != paid.end()) continue;
    paid.push_back(invited.id);
    // Only a paid id uses up allowance; skipped ones cost nothing.
    --left;
  }
  return paid;
}

}  // namespace lumora::server
