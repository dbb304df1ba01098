/*
 * Turns the server's reply on a friend's run into checked data and copies it into the friend
 * record. Decoding ends in a run, a refusal (running is false) or nothing. store() does not look
 * at running, so the caller has to rule out a refusal first, or the record is overwritten with
 * defaults.
 */
#include "screens/friends/friend_data.hpp"

#include "app/json_value.hpp"

namespace lumora::friend_run {

namespace {

// An id as a small whole number; nothing for one that is missing, negative or too large.
std::optional<int> idAt(const nlohmann::json& reply, const char* key) {
  constexpr long kLargest = 1'000'000;
  const auto n = wholeAt(reply, key);
  if (!n || *n < 0 || *n > kLargest) return std::nullopt;
  return static_cast<int>(*n);
}

nlohmann::json fieldOr(const nlohmann::json& reply, const char* key, nlohmann::json fallback) {
  const auto it = reply.find(key);
  return it == reply.end() ? fallback : *it;
}

}  // namespace

std::optional<FriendData> decodeFriendData(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto chaid = idAt(reply, "chaid");
  const auto provinceid = idAt(reply, "provinceid");
  if (!chaid || !provinceid) {
    // Status counts only when an id is missing or out of range; a reply with both ids is a run
    // whatever its status.
    if (textAt(reply, "status") == "false") return FriendData{};
    return std::nullopt;
  }
  FriendData out;
  out.running = true;
  out.chaid = std::to_string(*chaid);
  out.zoneid = idAt(reply, "zoneid").value_or(0);
  out.provinceid = *provinceid;
  out.provincestart = textAt(reply, "provincestart").value_or("");
  out.provinceend = textAt(reply, "provinceend").value_or("");
  // Kept as raw JSON: 0 stands in only for a missing key, and a null or a string passes through
  // unchanged.
  out.currentrun = fieldOr(reply, "currentrun", 0);
  out.endrun = fieldOr(reply, "endrun", 0);
  return out;
}

void store(Friend& record, const FriendData& data) {
  record.chaid = data.chaid;
  record.zoneid = data.zoneid;
  record.provinceid = data.provinceid;
  record.provincestart = data.provincestart;
  record.provinceend = data.provinceend;
  record.currentrun = data.currentrun;
  record.endrun = data.endrun;
}

}  // namespace lumora::friend_run
