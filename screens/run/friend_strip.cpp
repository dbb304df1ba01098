#include "screens/run/friend_strip.hpp"

#include "app/helpers.hpp"
#include "app/json_value.hpp"
#include "screens/run/friend_row.hpp"
#include "screens/run/invite_friends.hpp"

namespace lumora::friend_strip {

namespace {

// Page layout in the units of the page pictures, which the strip draws at half size. The
// backgrounds are wider than a phone's page so that they also fill a tablet's; what they show is
// laid out in their middle kDesignWidth, which is where the page lays out its own parts.
constexpr float kDesignWidth = 640;
constexpr float kPageHeight = 228;
// The menu bar's buttons cover the lowest 60 or so of the strip; everything the strip shows
// stands in the band above them, around this line.
constexpr float kBandMiddleY = 84;
constexpr float kFaceX = 80, kFaceY = 62, kFirstNameY = 138;
constexpr float kFaceSize = 100;
constexpr float kFriendCountX = 277, kKilometreX = 484, kFigureY = 54;
constexpr float kRowX = 279, kRowY = 28 + FriendRow::kHeight / 2;
constexpr float kCaptionSize = 22, kFigureSize = 40;
constexpr double kSlideMs = 200;
const engine::Color kWhite{255, 255, 255, 255};

// The whole kilometres of the server's distance text: the fraction is cut, never rounded.
std::string kilometreText(const std::string& kilometer) {
  const auto whole = numberOf(nlohmann::json(kilometer.substr(0, kilometer.find('.'))));
  return format_num(whole.value_or(0), 0);
}

}  // namespace

FriendStrip::FriendStrip(Game& game, Pages pages) : game_(game), pages_(pages) {}

FriendStrip& create(Game& game, engine::Group& parent) {
  FriendStrip& strip = parent.add<FriendStrip>(game, Pages::SummaryAndFriends);
  strip.build();
  game.run.status_bar = engine::WeakRef<StatusBarOps>(strip.lifetime(), &strip);
  return strip;
}

FriendStrip& createFriendsOnly(Game& game, engine::Group& parent) {
  FriendStrip& strip = parent.add<FriendStrip>(game, Pages::FriendsOnly);
  strip.build();
  return strip;
}

void FriendStrip::build() {
  lock_ = false;
  const float scale = AppData::resolutionScale;
  auto page = [this, scale](int index) -> engine::Group& {
    engine::Group& p = game_.display.group(*this);
    p.setScale(scale);
    p.setPosition(game_.appData.sWidth * static_cast<float>(index), -kPageHeight * scale);
    return p;
  };
  const char* const friendsBackground = "assets/footer-playgame-pro2.jpg";
  if (pages_ == Pages::FriendsOnly) {
    engine::Group& only = page(0);
    game_.display.image(only, friendsBackground).setPosition(pageWidth() / 2, kPageHeight / 2);
    buildFriendsPage(only).load();
    return;
  }
  // Both backgrounds go under both pages: each reaches past its page on a phone, and the second
  // must not cover the first page's arrow.
  const char* const backgrounds[] = {"assets/footer-playgame-pro1.jpg", friendsBackground};
  for (int i = 0; i < 2; ++i)
    game_.display.image(page(i), backgrounds[i]).setPosition(pageWidth() / 2, kPageHeight / 2);
  engine::Group& face = buildOwnPage(page(0));
  FriendRow& row = buildFriendsPage(page(1));
  row.load();
  loadOwnPicture(face);
}

float FriendStrip::pageWidth() const {
  return game_.appData.sWidth / AppData::resolutionScale;
}

float FriendStrip::pictureLeft() const {
  return (pageWidth() - kDesignWidth) / 2;
}

engine::Button& FriendStrip::stripButton(engine::Group& page, const std::string& id,
                                         const std::string& picture, float anchorX) {
  const std::string pressed = picture.substr(0, picture.rfind(".png")) + "2.png";
  engine::Button& button = game_.display.button(page, id, {picture, pressed});
  button.cancelAction = engine::CancelAction::Release;
  button.setAnchor(anchorX, 0.5f);
  button.setPosition(anchorX * pageWidth(), kBandMiddleY);
  return button;
}

engine::Group& FriendStrip::buildOwnPage(engine::Group& page) {
  engine::Display& d = game_.display;
  const Me& me = game_.appData.me;
  const float left = pictureLeft();
  // The picture goes under its round frame when it arrives.
  engine::Group& face = d.group(page);
  d.image(page, "assets/pic-face.png").setPosition(left + kFaceX, kFaceY);
  d.text(page, me.fbfirstname, {game_.font(kCaptionSize), kWhite, engine::TextAlign::Center})
      .setPosition(left + kFaceX, kFirstNameY);
  d.text(page, std::to_string(me.friendnum),
         {game_.font(kFigureSize), kWhite, engine::TextAlign::Center})
      .setPosition(left + kFriendCountX, kFigureY);
  d.text(page, kilometreText(me.kilometer),
         {game_.font(kFigureSize), kWhite, engine::TextAlign::Center})
      .setPosition(left + kKilometreX, kFigureY);

  engine::Button& right =
      stripButton(page, "btn_right", "assets/footer-playgame-arrow-right.png", 1);
  right.onRelease = [this] { showPage(1); };
  right_ = engine::WeakRef<engine::Button>(right);
  return face;
}

FriendRow& FriendStrip::buildFriendsPage(engine::Group& page) {
  // The row stands where the page's picture frames it, with or without the arrow beside it.
  if (pages_ == Pages::SummaryAndFriends) {
    engine::Button& leftArrow =
        stripButton(page, "btn_left", "assets/footer-playgame-arrow-left.png", 0);
    leftArrow.onRelease = [this] { showPage(0); };
    left_ = engine::WeakRef<engine::Button>(leftArrow);
  }

  FriendRow& row = page.add<FriendRow>(game_);
  row.setPosition(pictureLeft() + kRowX, kRowY);
  // The lock is read at tap time, so it governs thumbnails built after it was set.
  row.onThumbnailTap = [this](const FriendThumbnail& thumbnail) {
    if (!lock_) thumbnail.open();
  };

  engine::Button& invite = stripButton(page, "btn_invite", "assets/invite-friend.png", 1);
  invite.onRelease = [this] {
    // One login and one dialog for a tap, until the dialog and its report have ended.
    if (inviting_.begin()) inviteFriends(game_, lifetime(), [this] { inviting_.end(); });
  };
  invite_ = engine::WeakRef<engine::Button>(invite);
  return row;
}

void FriendStrip::loadOwnPicture(engine::Group& face) {
  const std::string& fbid = game_.appData.me.fbid;
  if (!game_.facebook) return;
  const std::string file = "fb_ME_" + fbid + ".jpg";
  const float x = pictureLeft() + kFaceX;
  game_.engine.downloads().fetch(
      game_.facebook->pictureUrl(fbid, std::nullopt), file, engine::Folder::Temporary,
      face.lifetime(), [this, &face, file, x](bool ok) {
        if (!ok) return;
        engine::Image& picture =
            game_.display.imageRect(face, file, kFaceSize, kFaceSize, engine::Folder::Temporary);
        picture.setPosition(x, kFaceY);
        picture.mask = engine::Mask{"assets/pic-face-mask.png"};
      });
}

void FriendStrip::showPage(int page) {
  // Both arrows can be on screen while the strip moves; a tap then would leave it between
  // pages or past the second one.
  if (sliding_) return;
  sliding_ = true;
  game_.engine.tweens().to(*this, {.to = {.x = -game_.appData.sWidth * static_cast<float>(page)},
                                   .timeMs = kSlideMs,
                                   .onComplete = [this] { sliding_ = false; }});
}

void FriendStrip::setButtonsEnabled(bool on) {
  for (const auto& button : {right_, left_, invite_}) {
    if (engine::Button* b = button.get()) b->setEnabled(on);
  }
}

void FriendStrip::disableButton() {
  lock_ = true;
  setButtonsEnabled(false);
}

void FriendStrip::disableButton2() {
  setButtonsEnabled(false);
}

void FriendStrip::enableButton() {
  lock_ = false;
  setButtonsEnabled(true);
}

void FriendStrip::disablethumb() {
  lock_ = true;
}

void FriendStrip::enablethumb() {
  lock_ = false;
}

void FriendStrip::remove() {
  removeSelf();
}

}  // namespace lumora::friend_strip
