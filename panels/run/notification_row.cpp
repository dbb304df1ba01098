#include "panels/run/notification_row.hpp"

#include <algorithm>

#include "engine/button.hpp"

namespace lumora::notification {

namespace {

// The box's picture holds a square slot for the icon at its left.
constexpr float kBoxHeight = 97;
constexpr engine::Point kIconCentre{46, 46};
constexpr float kDropSize = 65;
constexpr float kPictureSize = 50;
constexpr float kTextLeft = 92, kTextTop = 8;
constexpr float kTextWidth = 300, kTextSize = 22, kSmallestTextSize = 14;
constexpr float kEdge = 6;
constexpr float kDeleteScale = 0.8f, kReplyScale = 0.75f;
// A finger's room in the row's units (the list is drawn at the resolution scale). The delete
// button's room is the row's top-right corner, inside the list window that clips touches; the
// reply button stands left of that room, low in the row, its room ending where the next row's
// begins. So neither touch area meets another, in this row or the next.
constexpr float kFingerRoom = engine::Button::kLeastTouch / AppData::resolutionScale;
constexpr double kFadeInMs = 300;

bool answerable(Kind kind) {
  return kind == Kind::Water || kind == Kind::ToolRequest;
}

}  // namespace

NotificationRow::NotificationRow(Game& game, Entry entry) : game_(game), entry_(std::move(entry)) {
  id = "notification_" + entry_.notiid;
}

void NotificationRow::build() {
  engine::Display& d = game_.display;
  engine::Image& box = d.image(*this, "assets/box-alert.png");
  box.setAnchor(0, 0);

  // The tool's picture arrives later and goes into its slot, under the texts and buttons.
  engine::Group& icon = d.group(*this);
  icon_ = engine::WeakRef<engine::Group>(icon);
  if (entry_.kind == Kind::Water) {
    engine::Image& drop = d.imageRect(icon, "assets/alert-drink.png", kDropSize, kDropSize);
    drop.setPosition(kIconCentre.x, kIconCentre.y);
  }

  const bool answers = answerable(entry_.kind);
  const std::string replyPicture = "assets/send-back-button.png";
  // The text keeps clear of the reply button at the bottom right.
  const float replyWidth = d.pictureSize(replyPicture).width * kReplyScale;
  const float textWidth =
      answers ? std::min(kTextWidth, kWidth - kFingerRoom - replyWidth - kEdge - kTextLeft)
              : kTextWidth;
  // A long name or message is set smaller until it fits in the box, above the row's lower edge.
  const std::string words = entry_.name + entry_.msg;
  float size = kTextSize;
  engine::Text* text = nullptr;
  for (;;) {
    text = &d.text(*this, words,
                   {game_.font(size), {40, 60, 90, 255}, engine::TextAlign::Left, textWidth});
    if (size <= kSmallestTextSize || text->height() <= kBoxHeight - 2 * kTextTop) break;
    text->removeSelf();
    size -= 2;
  }
  text->setAnchor(0, 0);
  text->setPosition(kTextLeft, kTextTop);

  // A cancelled touch does not release these: it comes when a drag that began on a button turns
  // into a scroll of the list, and the player only meant to scroll past the row.
  engine::Button& remove =
      d.button(*this, entry_.notiid, {"assets/x-button.png", "assets/x-button2.png"});
  remove.setScale(kDeleteScale);
  remove.setAnchor(0.5f, 0.5f);
  remove.setPosition(kWidth - kFingerRoom / 2, kFingerRoom / 2);
  remove.onRelease = [this] {
    if (const auto handler = onDelete) handler(entry_);
  };
  if (answers) {
    engine::Button& reply = d.button(*this, entry_.notiid, {replyPicture, replyPicture});
    reply.setScale(kReplyScale);
    reply.setAnchor(1, 0.5f);
    reply.setPosition(kWidth - kFingerRoom, kPitch - kFingerRoom / 2);
    reply.onRelease = [this] {
      if (const auto handler = onReply) handler(entry_);
    };
  }

  if (!entry_.tool || entry_.tool->pic.empty()) return;
  const std::string file = entry_.notiid + ".png";
  game_.server.download(entry_.tool->pic, file, engine::Folder::Documents, lifetime(),
                        [this, file](bool ok) {
                          if (ok) showPicture(file);
                        });
}

void NotificationRow::showPicture(const std::string& file) {
  engine::Group* icon = icon_.get();
  if (!icon) return;
  engine::Image& picture =
      game_.display.imageRect(*icon, file, kPictureSize, kPictureSize, engine::Folder::Documents);
  picture.setPosition(kIconCentre.x, kIconCentre.y);
  picture.alpha = 0;
  game_.engine.tweens().to(picture, {.to = {.alpha = 1.0f}, .timeMs = kFadeInMs});
}

}  // namespace lumora::notification
