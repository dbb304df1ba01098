#pragma once

#include <array>
#include <optional>
#include "app/me_now.hpp"

#include "panels/run/paged_panel.hpp"
#include "panels/run/shop_replies.hpp"

namespace lumora::shop {

// The shop: tools for gold coins, by kind and page. The server decides whether a purchase goes
// through; the app then mirrors it in the coins and the inventory. Built hidden by the run
// screen; its tab and page outlive it (game.shopPlace).
class Shop : public panel::PagedPanel {
 public:
  explicit Shop(Game& game);

  void load() override { loadShop(); }
  // Every opening: the list is loaded on the first one only, later ones show it as it was left.
  void loadShop();
  // Loads the kept tab and page.
  void loadShop2();
  // Buys the tool of slot s (1 to 4).
  void buyTool(int slot);

 private:
  void loadPage() override { loadShop2(); }
  void onSlot(int slot) override { buyTool(slot); }
  void showPage(const ShopPage& page);
  void onBought(const ShopTool& tool, bool bought, const MeNow& now);
  void showCoins();

  engine::Text* coinText_ = nullptr;
  bool loaded_ = false;
  std::array<std::optional<ShopTool>, kSlots> shown_;
};

}  // namespace lumora::shop
