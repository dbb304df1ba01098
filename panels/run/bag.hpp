#pragma once

#include <array>
#include <optional>

#include "panels/run/bag_replies.hpp"
#include "panels/run/paged_panel.hpp"

namespace lumora::bag {

// The bag: the tools the player holds as the server counts them, by kind and page; items can be
// used from it to run faster. Built hidden by the run screen; every opening starts on the
// dental-care tab, page 1.
class Bag : public panel::PagedPanel {
 public:
  explicit Bag(Game& game);

  void load() override { loadBag(); }
  // Loads the tab and page shown: on every opening, on the tabs and by the arrows.
  void loadBag();
  // Uses the item of slot s (1 to 4).
  void useTool(int slot);

 private:
  void loadPage() override { loadBag(); }
  void onTab(int type) override;
  void onSlot(int slot) override { useTool(slot); }
  void showPage(const BagPage& page);
  void onUsed(int slot, const ItemUse& use);
  // Use buttons belong to the items tab only.
  void showUseButtons();

  std::array<std::optional<BagTool>, kSlots> shown_;
};

}  // namespace lumora::bag
