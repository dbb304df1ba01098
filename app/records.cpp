/*
 * Turns the player, friend and registration records into JSON objects. The keys are written out by
 * hand, so a field added to a struct stays out of the JSON until its pair is added here too.
 * Numbers go out as numbers, and fields already held as JSON go out unchanged.
 */
#include "app/records.hpp"

namespace lumora {

nlohmann::json toJson(const Me& me) {
  nlohmann::json tools = nlohmann::json::array();
  for (const auto& t : me.tool) {
    // Starts from the fields kept in extra, so the three set next win over those of the same name:
    // an extra holding num 2 with t.num 5 gives num 5.
    nlohmann::json e = t.extra;
    e["toolid"] = t.toolid;
    e["num"] = t.num;
    e["pic"] = t.pic;
    tools.push_back(std::move(e));
  }
  // An unset likepage goes out as null rather than being left out, which keeps it distinct from a
  // count of 0.
  return {{"fbid", me.fbid},
          {"fbfullname", me.fbfullname},
          {"fbfirstname", me.fbfirstname},
          {"email", me.email},
          {"pic", me.pic},
          {"register", me.register_},
          {"character", me.character},
          {"zone", me.zone},
          {"ends", me.ends},
          {"chaid", me.chaid},
          {"zoneid", me.zoneid},
          {"coin", me.coin},
          {"sound", me.sound},
          {"daily", me.daily},
          {"kilometer", me.kilometer},
          {"friendnum", me.friendnum},
          {"speed", me.speed},
          {"water", me.water},
          {"provinceid", me.provinceid},
          {"provincestart", me.provincestart},
          {"provinceend", me.provinceend},
          {"currentrun", me.currentrun},
          {"endrun", me.endrun},
          {"tool", std::move(tools)},
          {"likepage", me.likepage ? nlohmann::json(*me.likepage) : nlohmann::json(nullptr)}};
}

// send keeps its kind: true stays a boolean and "true" stays text. Here chaid is text, while the
// player's is a number.
nlohmann::json toJson(const Friend& f) {
  return {{"send", f.send},
          {"fbid", f.fbid},
          {"chaid", f.chaid},
          {"zoneid", f.zoneid},
          {"provinceid", f.provinceid},
          {"provincestart", f.provincestart},
          {"provinceend", f.provinceend},
          {"currentrun", f.currentrun},
          {"endrun", f.endrun}};
}

// Blank form fields go out as empty strings; no key is dropped.
nlohmann::json toJson(const Reg& r) {
  return {{"firstname", r.firstname}, {"lastname", r.lastname}, {"gender", r.gender},
          {"work", r.work},           {"birthday", r.birthday}, {"email", r.email},
          {"phone", r.phone},         {"number", r.number},     {"moo", r.moo},
          {"village", r.village},     {"building", r.building}, {"soi", r.soi},
          {"road", r.road},           {"tambon", r.tambon},     {"amphoe", r.amphoe},
          {"province", r.province},   {"postcode", r.postcode}, {"code1", r.code1},
          {"code2", r.code2},         {"code3", r.code3}};
}

}  // namespace lumora
