#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records.hpp"

namespace lumora::home {

// The title screen's replies, each read into the values its handler needs. A decoder is pure:
// it gives nothing for a reply that lacks what the handler needs, and the handler then changes
// nothing.

// Graph "me": the player's profile. Nothing without an id, since there is no one to sign in.
struct Profile {
  std::string id, name, first_name, email;
};
std::optional<Profile> decodeProfile(const nlohmann::json& reply);

// Entries of a like-status reply's "data" list; 0 when the reply has none.
long likeCount(const nlohmann::json& reply);

// check-member.php: the account state. A closed campaign carries nothing else that counts.
struct Member {
  bool openapp = false;
  std::string register_, character, zone, ends, sound, daily;
  std::optional<long> coin;  // kept as it was when the reply has none
  std::vector<ToolEntry> tool;
};
std::optional<Member> decodeMember(const nlohmann::json& reply);
// The account state into the player's record.
void store(Me& me, const Member& member);

// load-myrank.php: the finishing rank, as the alert shows it.
std::optional<std::string> decodeRank(const nlohmann::json& reply);

}  // namespace lumora::home
