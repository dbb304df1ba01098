#include "screens/run/friend_thumbnail.hpp"

#include "app/json_value.hpp"

namespace lumora {

namespace {

// Cell layout in the row's units (the strip draws the row at half size). The water mark stands
// on the picture's corner, so the picture leaves room above it; the name leaves the lowest part
// of the window free, where the menu bar's buttons stand over the strip.
constexpr float kCentreX = FriendThumbnail::kCellWidth / 2;
constexpr float kPictureY = 62;
constexpr float kPictureSize = 70;
constexpr float kNameY = 120;
constexpr float kNameSize = 20;
// How far the water mark reaches past the picture's corner.
constexpr float kMarkOut = 4;

}  // namespace

FriendThumbnail::FriendThumbnail(Game& game, Entry entry) : game_(game), entry_(std::move(entry)) {
  id = "thumb_" + entry_.friendid;
}

void FriendThumbnail::build() {
  engine::Display& d = game_.display;
  engine::Image& placeholder = d.image(*this, "assets/footer-playgame-pic.jpg");
  placeholder.setPosition(kCentreX, kPictureY);
  // The picture and its water mark arrive later but sit under the name.
  engine::Group& face = d.group(*this);
  face_ = engine::WeakRef<engine::Group>(face);
  engine::Text& name = d.text(
      *this, entry_.name, {game_.font(kNameSize), {255, 255, 255, 255}, engine::TextAlign::Center});
  name.setPosition(kCentreX, kNameY);

  onTouch = [this](const engine::TouchEvent& event) { return handleTap(event); };

  if (!game_.facebook) return;
  const std::string file = "fb_" + entry_.friendid + ".jpg";
  game_.engine.downloads().fetch(game_.facebook->pictureUrl(entry_.friendid, std::nullopt), file,
                                 engine::Folder::Temporary, lifetime(), [this, file](bool ok) {
                                   if (ok) showPicture(file);
                                 });
}

void FriendThumbnail::showPicture(const std::string& file) {
  engine::Group* face = face_.get();
  if (!face) return;
  engine::Display& d = game_.display;
  engine::Image& picture =
      d.imageRect(*face, file, kPictureSize, kPictureSize, engine::Folder::Temporary);
  picture.setPosition(kCentreX, kPictureY);
  // The mark comes with the picture: a friend whose picture failed shows none.
  if (isTrue(entry_.send)) {
    // Tucked into the picture's top right corner, so that it keeps inside the strip's window.
    engine::Image& mark = d.image(*face, "assets/sendfriends.png");
    mark.setAnchor(1, 0);
    mark.setPosition(kCentreX + kPictureSize / 2 + kMarkOut,
                     kPictureY - kPictureSize / 2 - kMarkOut);
  }
}

bool FriendThumbnail::handleTap(const engine::TouchEvent& event) {
  if (event.phase == engine::TouchPhase::Ended && worldBounds().contains({event.x, event.y}) &&
      onTap) {
    const auto handler = onTap;
    handler(*this);
  }
  return true;
}

void FriendThumbnail::open() const {
  Friend& picked = game_.appData.friend_;
  picked.fbid = entry_.friendid;
  picked.send = entry_.send;
  game_.engine.composer().gotoScreen("switchfriend");
}

}  // namespace lumora
