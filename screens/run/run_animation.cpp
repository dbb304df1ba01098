#include "screens/run/run_animation.hpp"

#include "screens/run/road.hpp"
#include "screens/run/runner.hpp"

namespace lumora::run_screen {

namespace {

constexpr int kRoadFrames = 16;
constexpr float kFriendScale = 0.7f;
// Friends run this share of the content width to either side of the player: near enough that
// a friend's swinging arm stays clear of the button columns at both edges (the check-in button
// at the right, the job button at the left), far enough to stay clear of the player.
constexpr float kFriendSpacing = 1 / 4.5f;
constexpr std::size_t kFriendsShown = 2;

std::string sheetBase(int chaid) {
  return "assets/char/char" + std::to_string(chaid);
}

runner::Runner& addRunner(Game& game, engine::Group& layer, int chaid, const std::string& fbid) {
  const std::string base = sheetBase(chaid);
  return runner::addImage(game, layer, base + ".json", base + ".png", fbid, {.chaid = chaid});
}

}  // namespace

// Zones 2 and 3 fall to the country road, and so does 0, the value stored when the reply names no
// zone.
std::string roadFor(int zoneid) {
  switch (zoneid) {
    case 1:
      return "city";
    case 4:
    case 5:
      return "sea";
    default:
      return "country";
  }
}

RunAnimation::RunAnimation(Game& game, engine::Group& roadLayer, engine::Group& friendsLayer,
                           engine::Group& runnerLayer)
    : game_(game),
      roadLayer_(&roadLayer),
      friendsLayer_(&friendsLayer),
      runnerLayer_(&runnerLayer) {}

void RunAnimation::build() {
  const Me& me = game_.appData.me;
  if (engine::Group* layer = roadLayer_.get()) {
    const std::string base = "assets/road/" + roadFor(me.zoneid);
    road_ = &road::addImage(game_, *layer, base + ".json", base + ".png", kRoadFrames);
  }
  if (engine::Group* layer = runnerLayer_.get()) {
    runner::Runner& runner = addRunner(game_, *layer, me.chaid, me.fbid);
    runner.setPosition(game_.appData.xCo, game_.appData.yCo);
    player_ = &runner;
  }
  buildFriends();
}

void RunAnimation::setFriends(std::vector<RunningFriend> friends) {
  // The old runners must go before the new list is built, because buildFriends() appends to
  // friends_.
  removeFriends();
  dataFriend_ = std::move(friends);
  buildFriends();
}

void RunAnimation::removeFriends() {
  for (const auto& f : friends_)
    runner::removeThis(f.get());
  friends_.clear();
}

void RunAnimation::buildFriends() {
  engine::Group* layer = friendsLayer_.get();
  if (!layer) return;
  const AppData& a = game_.appData;
  const float offset = a.sWidth * kFriendSpacing;
  const float sides[kFriendsShown] = {-offset, offset};
  // The worker decodes one friend's runner while this thread builds and draws the other's.
  std::vector<std::string> sheets;
  for (std::size_t i = 0; i < dataFriend_.size() && i < kFriendsShown; ++i)
    sheets.push_back(sheetBase(dataFriend_[i].chaid) + ".png");
  game_.engine.picturesAhead().want(sheets, layer->lifetime());
  for (std::size_t i = 0; i < dataFriend_.size() && i < kFriendsShown; ++i) {
    const RunningFriend& f = dataFriend_[i];
    runner::Runner& runner = addRunner(game_, *layer, f.chaid, f.friendid);
    runner.setScale(kFriendScale);
    runner.setPosition(a.xCo + sides[i], a.yCo);
    friends_.emplace_back(&runner);
  }
}

void RunAnimation::remove() {
  road::removeThis(road_.get());
  runner::removeThis(player_.get());
  removeFriends();
}

void RunAnimation::rebuild() {
  remove();
  build();
}

}  // namespace lumora::run_screen
