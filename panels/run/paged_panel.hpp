#pragma once

#include <array>
#include <string>

#include "app/list_place.hpp"
#include "engine/text.hpp"
#include "panels/run/run_panel.hpp"

namespace lumora::panel {

// What sets one paged panel apart from the other: its shell, its tabs, the ids of its slots
// ("shopSlot" gives shopSlot1 to shopSlot4) and the button under each ("buyButton1"...).
struct PagedLook {
  Look shell;
  std::string tab1Picture;
  std::string tab2Picture;
  std::string slotId;
  std::string slotButton;
  std::string slotButtonPicture;
};

// A run screen panel listing tools by kind, four a page in a 2 x 2 grid: the tabs "typeButton1"
// and "typeButton2", the arrows "backButton" and "nextButton", and a button under each slot.
// While one of its requests runs, every button of the panel is frozen.
class PagedPanel : public RunPanel {
 public:
  static constexpr std::size_t kSlots = 4;

  // A place that must outlive the panel is kept elsewhere (`kept`); without one the panel keeps
  // its own.
  PagedPanel(Game& game, const PagedLook& look, ListPlace* kept = nullptr);

  void nextClick();
  void backClick();

 protected:
  // Loads the page the place names.
  virtual void loadPage() = 0;
  // A tab shows its kind's first page.
  virtual void onTab(int type);
  // The button under slot s (1 to 4).
  virtual void onSlot(int slot) = 0;

  // Freeze the panel's buttons while a request runs, and release them when it has ended.
  void busy() { disableButton(); }
  void ready() { enableButton(); }

  // Empties every slot and marks the tab of the page about to be shown; then fillSlot puts one
  // tool in slot s (1 to 4): the picture, the name above it and a text below it (a price or a
  // count).
  void startPage();
  void fillSlot(int slot, const std::string& picture, const std::string& name,
                const std::string& below);
  engine::Text* belowText(int slot) const { return below_[index(slot)]; }
  // Shows the buttons of the first `count` slots and hides the others.
  void showSlotButtons(std::size_t count);

  ListPlace& place_;

 private:
  ListPlace own_;
  static std::size_t index(int slot) { return static_cast<std::size_t>(slot - 1); }
  // The tab of the kind on view stands out; the other is dimmed.
  void markTab(int type);

  std::array<engine::Button*, 2> tabs_{};

  std::array<engine::Group*, kSlots> slots_{};
  std::array<engine::Text*, kSlots> below_{};
  std::array<engine::Button*, kSlots> slotButtons_{};
  engine::Button* back_ = nullptr;
  engine::Button* next_ = nullptr;
};

}  // namespace lumora::panel
