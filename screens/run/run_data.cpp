/*
 * Copies the player's run from a server reply into the shared record in two steps: read the
 * required values, then write everything once they are known to be there.
 */
#include "screens/run/run_data.hpp"

#include "app/json_value.hpp"

namespace lumora::run_data {

bool store(Me& me, const nlohmann::json& reply) {
  const auto chaid = wholeAt(reply, "chaid");
  const auto kilometer = textAt(reply, "kilometer");
  const auto friendnum = wholeAt(reply, "friendnum");
  const auto speed = numberAt(reply, "speed");
  const auto water = numberAt(reply, "water");
  const auto provinceid = wholeAt(reply, "provinceid");
  const auto coin = wholeAt(reply, "coin");
  // This must stay above the first write to keep a refused reply from changing half the record. It
  // tests presence, not value, so a coin count of 0 passes.
  if (!chaid || !kilometer || !friendnum || !speed || !water || !provinceid || !coin) return false;

  me.chaid = static_cast<int>(*chaid);
  me.kilometer = *kilometer;
  me.friendnum = *friendnum;
  me.speed = *speed;
  me.water = *water;
  // Any zone the road does not know runs on the country road, so an odd value is no failure.
  me.zoneid = static_cast<int>(wholeAt(reply, "zoneid").value_or(0));
  me.provinceid = static_cast<int>(*provinceid);
  me.provincestart = textAt(reply, "provincestart").value_or("");
  me.provinceend = textAt(reply, "provinceend").value_or("");
  // A reply without these keys keeps the earlier values, whereas a missing provincestart or
  // provinceend becomes empty text.
  if (reply.contains("currentrun")) me.currentrun = reply["currentrun"];
  if (reply.contains("endrun")) me.endrun = reply["endrun"];
  me.coin = *coin;
  return true;
}

}  // namespace lumora::run_data
