/*
 * Keeps the marked ids in a plain vector whose order is the tapping order, and pads it to a fixed
 * width for a request.
 */
#include "panels/run/friend_selection.hpp"

#include <algorithm>

namespace lumora::select_friends {

FriendSelection::Tap FriendSelection::tap(const std::string& friendid) {
  if (full()) return Tap::Ignored;
  const auto it = std::find(ids_.begin(), ids_.end(), friendid);
  if (it != ids_.end()) {
    ids_.erase(it);
    return Tap::Unmarked;
  }
  ids_.push_back(friendid);
  return Tap::Marked;
}

bool FriendSelection::has(const std::string& friendid) const {
  return std::find(ids_.begin(), ids_.end(), friendid) != ids_.end();
}

std::array<std::string, FriendSelection::kMost> FriendSelection::fields() const {
  std::array<std::string, kMost> out;
  // The copy fits because tap() adds nothing once kMost ids are held; with three marked, out[3] to
  // out[9] stay empty.
  std::copy(ids_.begin(), ids_.end(), out.begin());
  return out;
}

}  // namespace lumora::select_friends
