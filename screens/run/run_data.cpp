/*
 * Moves the player's values from a server reply into the player's record in two steps.
 * decodeMyData checks and gathers them without touching the record, and store then copies them
 * over, so a rejected reply leaves the record as it was.
 */
#include "screens/run/run_data.hpp"

#include "app/json_value.hpp"

namespace lumora::run_data {

std::optional<MyData> decodeMyData(const nlohmann::json& reply) {
  const auto chaid = wholeAt(reply, "chaid");
  const auto kilometer = textAt(reply, "kilometer");
  const auto friendnum = wholeAt(reply, "friendnum");
  const auto speed = numberAt(reply, "speed");
  const auto water = numberAt(reply, "water");
  const auto provinceid = wholeAt(reply, "provinceid");
  const auto coin = wholeAt(reply, "coin");
  // A single missing value rejects the whole reply. The zone, the province names and the two run
  // values are not checked here because each has a fallback.
  if (!chaid || !kilometer || !friendnum || !speed || !water || !provinceid || !coin)
    return std::nullopt;
  MyData d;
  d.chaid = static_cast<int>(*chaid);
  d.kilometer = *kilometer;
  d.friendnum = *friendnum;
  d.speed = *speed;
  d.water = *water;
  // A missing zone becomes 0, which roadFor answers with "country".
  d.zoneid = static_cast<int>(wholeAt(reply, "zoneid").value_or(0));
  d.provinceid = static_cast<int>(*provinceid);
  d.provincestart = textAt(reply, "provincestart").value_or("");
  d.provinceend = textAt(reply, "provinceend").value_or("");
  // The key is tested first because operator[] on a const json must not be given an absent one.
  if (reply.contains("currentrun")) d.currentrun = reply["currentrun"];
  if (reply.contains("endrun")) d.endrun = reply["endrun"];
  d.coin = *coin;
  return d;
}

void store(Me& me, const MyData& d) {
  me.chaid = d.chaid;
  me.kilometer = d.kilometer;
  me.friendnum = d.friendnum;
  me.speed = d.speed;
  me.water = d.water;
  me.zoneid = d.zoneid;
  me.provinceid = d.provinceid;
  me.provincestart = d.provincestart;
  me.provinceend = d.provinceend;
  // An absent run value keeps what the record already holds, unlike the province names, which are
  // overwritten even with an empty string.
  if (d.currentrun) me.currentrun = *d.currentrun;
  if (d.endrun) me.endrun = *d.endrun;
  me.coin = d.coin;
}

}  // namespace lumora::run_data
