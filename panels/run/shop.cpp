/*
 * Shows a page of tools with the player's coins and handles buying. The tab and page in place_
 * choose what loadShop2 asks for; the decoded reply goes to showPage, which fills the slots and
 * remembers the tools in shown_. A tap leads to buyTool, which looks its tool up there, and the
 * reply ends in onBought. busy() and ready() bracket each request on both its success and its
 * failure path.
 */
#include "panels/run/shop.hpp"

#include "app/helpers.hpp"
#include "app/state_changes.hpp"
#include "panels/run/slot_pictures.hpp"

namespace lumora::shop {

namespace {

// The coin count sits in the pill the shop's picture draws under its tabs, after the coin.
constexpr engine::Point kCoinText{-65, -126};
constexpr float kCoinSize = 30;

}  // namespace

Shop::Shop(Game& game)
    : PagedPanel(game,
                 {{"popupShop", "assets/shop-popup.png", "gobackButton", "assets/back-button.png"},
                  "assets/shop-dentistry-button.png",
                  "assets/shop-items-button.png",
                  "shopSlot",
                  "buyButton",
                  "assets/buy-button.png"},
                 &game.shopPlace) {
  const AppData& a = game.appData;
  coinText_ = &game.display.text(*this, "", {game.font(kCoinSize), {255, 255, 255, 255}});
  coinText_->setAnchor(0, 0.5f);
  coinText_->setPosition(a.xCo + kCoinText.x, a.yCo + kCoinText.y);
}

void Shop::loadShop() {
  if (!loaded_) loadShop2();
}

// Unlike loadShop, this asks the server every time, so a change of tab or page goes through here.
void Shop::loadShop2() {
  busy();
  const Query query = Query::force()
                          .add("page", place_.page)
                          .add("type", place_.type)
                          .add("obj", static_cast<long>(kSlots));
  game_.getBehindLoad(
      "load-shop.php", query, lifetime(),
      [this](const nlohmann::json& reply) {
        // ready() comes before showPage, so what the page sets on its slot buttons comes last.
        ready();
        if (const auto page = decodeShopPage(reply)) showPage(*page);
      },
      [this] { ready(); });
}

void Shop::showPage(const ShopPage& page) {
  // Set only once a reply has been decoded: after a failed or unreadable load, the next opening
  // tries again.
  loaded_ = true;
  place_.pageall = static_cast<int>(page.pageall);
  place_.count = static_cast<int>(page.tools.size());
  showCoins();
  startPage();
  // Emptied first, so that a page of two tools leaves slots 3 and 4 without a tool and buyTool
  // ignores them.
  shown_ = {};
  for (std::size_t s = 0; s < page.tools.size(); ++s) {
    const ShopTool& tool = page.tools[s];
    const int slot = static_cast<int>(s) + 1;
    fillSlot(slot, panel::shopPicture(place_.page, slot, place_.type), tool.name, tool.priceText);
    shown_[s] = tool;
  }
  showSlotButtons(page.tools.size());
}

void Shop::buyTool(int slot) {
  if (slot < 1 || slot > static_cast<int>(kSlots) || !shown_[slot - 1]) return;
  // A copy, kept by the reply handler too, since showPage may refill shown_ while a purchase is on
  // its way.
  const ShopTool tool = *shown_[slot - 1];
  busy();
  // No overlay: the frozen panel is wait enough.
  game_.server.get(
      "buy-tool.php", Query::player().add("price", tool.priceText).add("toolid", tool.toolid),
      lifetime(),
      [this, tool](const nlohmann::json& reply) {
        ready();
        onBought(tool, decodeBought(reply), decodeMeNow(reply));
      },
      [this] { ready(); });
}

void Shop::onBought(const ShopTool& tool, bool bought, const MeNow& now) {
  if (bought) {
    // The local change comes first and follow() second, so that a balance in the reply overrides
    // the subtraction. follow() runs after a refusal as well.
    change::spendCoins(game_, tool.price);
    change::addTool(game_, tool.toolid, 1, tool.pic);
  }
  // The balance the server charged, where it says so, over the listed price.
  change::follow(game_, now);
  showCoins();
  game_.alert(bought ? "ซื้อแล้ว" : "ไม่สามารถซื้อได้");
}

void Shop::showCoins() {
  coinText_->setText(format_num(static_cast<double>(game_.appData.me.coin), 0));
}

}  // namespace lumora::shop
