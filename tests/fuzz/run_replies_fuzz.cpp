// The run screen's replies: every decoder of the screen and of its map, the run data the scene
// is built from and the player's state that replies carry, on whatever object a server may send.
#include "app/me_now.hpp"
#include "fuzz/fuzz_input.hpp"
#include "screens/run/map_replies.hpp"
#include "screens/run/run_data.hpp"
#include "screens/run/run_replies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumora;
  const auto reply = fuzz::replyOf(data, size);
  if (!reply) return 0;
  if (const auto friends = run_screen::decodeRandom(*reply)) fuzz::expect(!friends->empty());
  run_screen::decodeQuizFlags(*reply);
  run_screen::decodeQuizzes(*reply);
  run_screen::decodeCheckinPlace(*reply);
  run_screen::decodeCheckin(*reply);
  run_screen::decodeBlinkOffer(*reply);
  run_screen::decodeBlink(*reply);
  run_screen::decodeDrink(*reply);
  map::decodeProvinces(*reply);
  decodeMeNow(*reply);
  if (const auto run = run_data::decodeMyData(*reply)) {
    Me me;
    run_data::store(me, *run);
  }
  return 0;
}
