// The replies of the friend view, the ranking and the donation screens.
#include "fuzz/fuzz_input.hpp"
#include "screens/donation/donate_replies.hpp"
#include "screens/friends/friend_data.hpp"
#include "screens/ranking/ranking_replies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumora;
  const auto reply = fuzz::replyOf(data, size);
  if (!reply) return 0;
  if (const auto run = friend_run::decodeFriendData(*reply)) {
    // A fresh record for each input keeps a finding reproducible from that input alone. Storing
    // into it also runs store on whatever values the decoder let through, not just on well-formed
    // ones.
    Friend record;
    friend_run::store(record, *run);
  }
  ranking::decodeRanking(*reply);
  if (const auto page = donation::decodeDonatePage(*reply)) fuzz::expect(page->tool.size() <= 3);
  return 0;
}
