// The popup panels' replies: bag, daily present, mission, notifications, friend picker, shop and
// the quiz and share rewards. Each keeps to the number of places its panel has.
#include "fuzz/fuzz_input.hpp"
#include "panels/run/bag_replies.hpp"
#include "panels/run/daily_replies.hpp"
#include "panels/run/mission_replies.hpp"
#include "panels/run/notification_replies.hpp"
#include "panels/run/reward_reply.hpp"
#include "panels/run/select_friends_replies.hpp"
#include "panels/run/shop_replies.hpp"

// Feeds one object to all the decoders, so each also meets replies shaped for another panel. An
// empty result is a valid refusal; only a decoded one has limits to keep. Calls whose result is
// dropped are there to show that decoding neither crashes nor throws, since an exception leaving
// this function ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumora;
  using fuzz::expect;
  const auto reply = fuzz::replyOf(data, size);
  if (!reply) return 0;
  if (const auto page = bag::decodeBagPage(*reply)) expect(page->tools.size() <= 4);
  bag::decodeItemUse(*reply);
  if (const auto daily = daily::decodeDaily(*reply))
    expect(daily->ticks >= 0 && daily->ticks <= static_cast<int>(daily::kSlots));
  if (const auto m = mission::decodeMission(*reply)) expect(m->tools.size() <= mission::kRows);
  mission::decodeHandIn(*reply);
  if (const auto entries = notification::decodeNotifications(*reply)) {
    // Entries without an id must be dropped by the decoder, and the delete id must be obtainable
    // from whatever entry it lets through.
    for (const auto& entry : *entries) {
      expect(!entry.notiid.empty());
      entry.requestidOnDelete();
    }
  }
  notification::decodeSendWater(*reply);
  notification::decodeSendTool(*reply);
  if (const auto page = select_friends::decodeFriendPage(*reply))
    expect(page->friends.size() <= select_friends::kPlaces);
  if (const auto page = shop::decodeShopPage(*reply)) expect(page->tools.size() <= 4);
  shop::decodeBought(*reply);
  panel::decodeReward(*reply);
  return 0;
}
