#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumora {

// One entry of the player's inventory copy. Entries from the server keep the fields it sent.
struct ToolEntry {
  std::string toolid;  // compared by its text form
  long num = 0;
  std::string pic;
  nlohmann::json extra = nlohmann::json::object();
};

// The player's profile and run state. The server is the source of every value.
struct Me {
  std::string fbid, fbfullname, fbfirstname, email, pic;
  std::string register_, character, zone, ends;
  int chaid = 1;
  int zoneid = 1;
  long coin = 0;
  std::string sound;
  std::string daily;
  std::string kilometer = "0";
  long friendnum = 0;
  double speed = 0;
  double water = 0;
  int provinceid = 0;
  std::string provincestart, provinceend;
  nlohmann::json currentrun = 0;
  nlohmann::json endrun = 0;
  std::vector<ToolEntry> tool;
  std::optional<long> likepage;  // the page likes counted; unset until the first like-status reply
};

// The friend being looked at or served.
struct Friend {
  nlohmann::json send = "";  // kept as the server gave it: boolean or text
  std::string fbid;
  std::string chaid;
  int zoneid = 1;
  int provinceid = 0;
  std::string provincestart, provinceend;
  nlohmann::json currentrun = 0;
  nlohmann::json endrun = 0;
};

// The registration form.
struct Reg {
  std::string firstname, lastname, gender, work, birthday, email, phone, number, moo, village,
      building, soi, road, tambon, amphoe, province, postcode, code1, code2, code3;
};

nlohmann::json toJson(const Me& me);
nlohmann::json toJson(const Friend& f);
nlohmann::json toJson(const Reg& reg);

}  // namespace lumora
