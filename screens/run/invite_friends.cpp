/*
 * Runs an invitation as a chain of callbacks: login, then the request dialog, then a report of the
 * recipients to the server. The game, the owner and onEnd are handed from step to step, so no
 * state is kept between invitations. Whichever step ends the chain calls onEnd.
 */
#include "screens/run/invite_friends.hpp"

#include "app/facebook_calls.hpp"
#include "app/helpers.hpp"
#include "app/state_changes.hpp"

namespace lumora {

namespace {

constexpr const char* kDialog = "apprequests";

std::string joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const auto& id : ids)
    out += (out.empty() ? "" : ",") + id;
  return out;
}

// The report goes out even when no ids were found; request_ids is then given an empty text.
void reportInvited(Game& game, const engine::Owner& owner, const std::string& dialogResult,
                   const std::function<void()>& onEnd) {
  const Query query = Query::bare().addFbid().add("request_ids", joined(invitedIds(dialogResult)));
  // Any reward for inviting is the server's; where its reply gives the new balance, it shows.
  game.server.get(
      "add-invite-friend.php", query, owner,
      [&game, onEnd](const nlohmann::json& reply) {
        change::follow(game, decodeMeNow(reply));
        onEnd();
      },
      onEnd);
}

}  // namespace

std::vector<std::string> invitedIds(std::string_view dialogResult) {
  // Decoding comes before splitting, so escaped separators split too:
  // "r?request=7&to[0]=12&to[1]=34" gives 12 and 34.
  const std::vector<std::string> parts = split(url_decode(dialogResult), "?");
  std::vector<std::string> ids;
  if (parts.size() < 2) return ids;
  const std::vector<std::string> pairs = split(parts[1], "&");
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    const std::vector<std::string> keyValue = split(pairs[i], "=");
    if (keyValue.size() >= 2) ids.push_back(keyValue[1]);
  }
  return ids;
}

void inviteFriends(Game& game, engine::Owner owner, std::function<void()> onEnd) {
  // The later steps call onEnd unchecked, and calling an empty std::function throws.
  if (!onEnd) onEnd = [] {};
  // A failed login still opens the dialog; it then goes with the last good token.
  auto openDialog = [&game, owner, onEnd] {
    fb::dialog(
        game, kDialog,
        {{"title", "Invite your friends to get 1,000 coins!"},
         {"message", "Check this out my friend, I really enjoy playing it!"}},
        owner,
        [&game, owner, onEnd](const std::string& result) {
          reportInvited(game, owner, result, onEnd);
        },
        onEnd);
  };
  fb::login(game, owner, openDialog, openDialog);
}

}  // namespace lumora
