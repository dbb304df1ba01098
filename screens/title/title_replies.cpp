/*
 * Turns server and Graph replies into plain values for the title screen. Decoding and storing are
 * separate steps, so a handler can inspect a decoded Member before store copies it into the
 * player's record.
 */
#include "screens/title/title_replies.hpp"

#include "app/inventory.hpp"
#include "app/json_value.hpp"

namespace lumora::home {

namespace {

// For fields whose absence the caller treats like an empty text.
std::string textOr(const nlohmann::json& reply, const char* key) {
  return textAt(reply, key).value_or("");
}

}  // namespace

std::optional<Profile> decodeProfile(const nlohmann::json& reply) {
  Profile profile{textOr(reply, "id"), textOr(reply, "name"), textOr(reply, "first_name"),
                  textOr(reply, "email")};
  if (profile.id.empty()) return std::nullopt;
  return profile;
}

long likeCount(const nlohmann::json& reply) {
  if (!reply.is_object()) return 0;
  const auto data = reply.find("data");
  return data != reply.end() && data->is_array() ? static_cast<long>(data->size()) : 0;
}

std::optional<Member> decodeMember(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  Member member;
  member.openapp = isTrueAt(reply, "openapp");
  // A closed campaign still yields a Member, with empty texts, no coins and no tools. Storing that
  // one would blank the record's texts and tools, so openapp has to be looked at first.
  if (!member.openapp) return member;
  member.register_ = textOr(reply, "register");
  member.character = textOr(reply, "character");
  member.zone = textOr(reply, "zone");
  member.ends = textOr(reply, "ends");
  // A count too large for a whole number is no count: the coins stay as they were.
  member.coin = wholeAt(reply, "coin");
  member.sound = textOr(reply, "sound");
  member.daily = textOr(reply, "daily");
  const auto tool = reply.find("tool");
  // A reply without the key hands a JSON null to toolsFromReply.
  member.tool = toolsFromReply(tool == reply.end() ? nlohmann::json() : *tool);
  return member;
}

void store(Me& me, const Member& member) {
  me.register_ = member.register_;
  me.character = member.character;
  me.zone = member.zone;
  me.ends = member.ends;
  if (member.coin) me.coin = *member.coin;
  me.sound = member.sound;
  me.daily = member.daily;
  me.tool = member.tool;
}

std::optional<std::string> decodeRank(const nlohmann::json& reply) {
  return textAt(reply, "num");
}

}  // namespace lumora::home
