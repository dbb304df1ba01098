#include "panels/run/paged_panel.hpp"

namespace lumora::panel {

namespace {

// Offsets from the panel's centre, as the shop's and the bag's pictures draw them: the tabs
// below the banner, the slots in two rows with the arrows at the card's edges beside them.
constexpr float kTabY = -163;
constexpr float kTabX = 67.5f;
constexpr float kArrowX = 138;
constexpr std::array<engine::Point, PagedPanel::kSlots> kSlotTops{
    {{-59.5f, -105}, {59.5f, -105}, {-59.5f, 44}, {59.5f, 44}}};
// Inside a slot, from its top centre.
constexpr float kNameTop = 5;
constexpr float kNameWidth = 108;
constexpr float kPictureY = 53;
constexpr float kPictureSize = 50;
constexpr float kBelowTop = 79;
constexpr float kButtonY = 126;
constexpr float kOtherTabAlpha = 0.6f;
constexpr float kDeadArrowAlpha = 0.35f;
constexpr float kNameSize = 16;
constexpr float kBelowSize = 18;
const engine::Color kInk{74, 53, 0, 255};

}  // namespace

PagedPanel::PagedPanel(Game& game, const PagedLook& look, ListPlace* kept)
    : RunPanel(game, look.shell), place_(kept ? *kept : own_) {
  const AppData& a = game.appData;
  tabs_[0] = &addButton("typeButton1", {look.tab1Picture, {}}, a.xCo - kTabX, a.yCo + kTabY,
                        [this] { onTab(1); });
  tabs_[1] = &addButton("typeButton2", {look.tab2Picture, {}}, a.xCo + kTabX, a.yCo + kTabY,
                        [this] { onTab(2); });
  markTab(place_.type);
  back_ = &addButton("backButton", {"assets/left-button.png", {}}, a.xCo - kArrowX, a.yCo,
                     [this] { backClick(); });
  next_ = &addButton("nextButton", {"assets/right-button.png", {}}, a.xCo + kArrowX, a.yCo,
                     [this] { nextClick(); });
  for (std::size_t s = 0; s < kSlots; ++s) {
    engine::Group& slot = game.display.group(*this);
    slot.id = look.slotId + std::to_string(s + 1);
    slot.setPosition(a.xCo + kSlotTops[s].x, a.yCo + kSlotTops[s].y);
    slots_[s] = &slot;
  }
  for (std::size_t s = 0; s < kSlots; ++s) {
    const int n = static_cast<int>(s) + 1;
    engine::Button& b = addButton(look.slotButton + std::to_string(n), {look.slotButtonPicture, {}},
                                  a.xCo + kSlotTops[s].x, a.yCo + kSlotTops[s].y + kButtonY,
                                  [this, n] { onSlot(n); });
    b.visible = false;
    slotButtons_[s] = &b;
  }
}

void PagedPanel::nextClick() {
  if (place_.next()) loadPage();
}

void PagedPanel::backClick() {
  if (place_.back()) loadPage();
}

void PagedPanel::onTab(int type) {
  place_.tab(type);
  loadPage();
}

void PagedPanel::markTab(int type) {
  for (std::size_t t = 0; t < tabs_.size(); ++t)
    tabs_[t]->alpha = static_cast<int>(t) + 1 == type ? 1 : kOtherTabAlpha;
}

void PagedPanel::startPage() {
  markTab(place_.type);
  // An arrow with no page beyond it is drawn faint; a tap on it still does nothing.
  back_->alpha = place_.page > 1 ? 1 : kDeadArrowAlpha;
  next_->alpha = place_.page < place_.pageall ? 1 : kDeadArrowAlpha;
  for (std::size_t s = 0; s < kSlots; ++s) {
    slots_[s]->removeAll();
    below_[s] = nullptr;
  }
}

void PagedPanel::fillSlot(int slot, const std::string& picture, const std::string& name,
                          const std::string& below) {
  engine::Group& g = *slots_[index(slot)];
  if (!picture.empty()) {
    game_.display.imageRect(g, picture, kPictureSize, kPictureSize).setPosition(0, kPictureY);
  }
  engine::Text& title =
      game_.display.text(g, name, {game_.font(kNameSize), kInk, engine::TextAlign::Center});
  title.setAnchor(0.5f, 0);
  title.setPosition(0, kNameTop);
  // A long name stays on its one line above the picture, narrowed to the slot.
  if (title.size().width > kNameWidth) title.setScale(kNameWidth / title.size().width);
  engine::Text& text =
      game_.display.text(g, below, {game_.font(kBelowSize), kInk, engine::TextAlign::Center});
  text.setAnchor(0.5f, 0);
  text.setPosition(0, kBelowTop);
  below_[index(slot)] = &text;
}

void PagedPanel::showSlotButtons(std::size_t count) {
  for (std::size_t s = 0; s < kSlots; ++s)
    slotButtons_[s]->visible = s < count;
}

}  // namespace lumora::panel
