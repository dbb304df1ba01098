// The title screen's and the sign-up screens' replies, and the member check stored into the
// player's record as the title screen stores it.
#include "app/inventory.hpp"
#include "fuzz/fuzz_input.hpp"
#include "screens/onboarding/onboarding_replies.hpp"
#include "screens/title/title_replies.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lumora;
  const auto reply = fuzz::replyOf(data, size);
  if (!reply) return 0;
  home::decodeProfile(*reply);
  fuzz::expect(home::likeCount(*reply) >= 0);
  if (const auto member = home::decodeMember(*reply)) {
    Me me;
    home::store(me, *member);
  }
  home::decodeRank(*reply);
  onboarding::decodeStored(*reply);
  if (const auto tool = reply->find("tool"); tool != reply->end()) toolsFromReply(*tool);
  return 0;
}
