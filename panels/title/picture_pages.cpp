/*
 * Shows a book of full-screen pictures one page at a time. The constructor fixes the buttons once.
 * The arrows change only page_, within 1 to book_.pages, and swapCharacter() then redraws the
 * holder from it.
 */
#include "panels/title/picture_pages.hpp"

#include <algorithm>

#include "app/game.hpp"

namespace lumora::info {

namespace {
constexpr float kWidth = 360;
constexpr float kHeight = 570;
constexpr float kCloseBelowCentre = 215;
constexpr float kArrowBelowCentre = 30;
constexpr float kArrowFromEdge = 24;
constexpr float kArrowScale = AppData::resolutionScale - 0.15f;
}  // namespace

// The base is built first, so book.name is read before book_ moves the book away.
PicturePages::PicturePages(Game& game, Book book) : Panel(game, book.name), book_(std::move(book)) {
  const AppData& a = game.appData;
  // The holder must exist before swapCharacter(), which empties and fills it.
  picture_ = &game.display.group(*this);
  swapCharacter();
  addButton("gobackButton", {book_.closePicture, ""}, a.xCo, a.yCo + kCloseBelowCentre, [this] {
    onClose();
  }).setScale(book_.closeScale);
  // At the edges of what the screen shows, which may be narrower than the page.
  const float edge = std::min(kWidth, a.sWidth) / 2 - kArrowFromEdge;
  // A 320-wide screen gives 160 - 24 = 136 either side of the centre; from 360 up it stays 156.
  const float left = a.xCo - edge;
  const float right = a.xCo + edge;
  addButton("nextButton", {"assets/right-button.png", ""}, right, a.yCo + kArrowBelowCentre,
            [this] { nextClick(); })
      .setScale(kArrowScale);
  addButton("backButton", {"assets/left-button.png", ""}, left, a.yCo + kArrowBelowCentre, [this] {
    backClick();
  }).setScale(kArrowScale);
}

void PicturePages::nextClick() {
  if (page_ >= book_.pages) return;
  ++page_;
  swapCharacter();
}

void PicturePages::backClick() {
  if (page_ <= 1) return;
  --page_;
  swapCharacter();
}

void PicturePages::swapCharacter() {
  const AppData& a = game_.appData;
  picture_->removeAll();
  game_.display.imageRect(*picture_, book_.prefix + std::to_string(page_) + ".png", kWidth, kHeight)
      .setPosition(a.xCo, a.yCo);
}

void PicturePages::onClose() {
  visible = false;
  // Closing only hides the panel, so the menu underneath has to be woken here or its buttons stay
  // disabled.
  if (Panel* option = game_.title.popupOption.get()) option->enableButton();
}

}  // namespace lumora::info
