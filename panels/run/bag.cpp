/*
 * Shows the held tools page by page and lets items be used. loadBag() asks for the kind and page
 * in place_, showPage() fills the slots and keeps their tools in shown_, and useTool() spends the
 * one in a slot, with onUsed() applying the outcome. Each request calls busy() first and ready()
 * on both success and failure, or the panel would stay busy.
 */
#include "panels/run/bag.hpp"

#include "app/state_changes.hpp"
#include "panels/run/slot_pictures.hpp"

namespace lumora::bag {

namespace {

constexpr int kItems = 2;

// Appended rather than prefixed: GCC 12 at -O3 warns of an overflow in "x" + std::string.
std::string countText(long num) {
  std::string text = "x";
  text += std::to_string(num);
  return text;
}

}  // namespace

Bag::Bag(Game& game)
    : PagedPanel(game, {{"popupBag", "assets/bag-bg.png", "gobackButton", "assets/ok-button.png"},
                        "assets/bag-den-button.png",
                        "assets/bag-item-button.png",
                        "bagSlot",
                        "useButton",
                        "assets/use-button.png"}) {
  // This handler takes the place of the default one, so it has to release what lies beneath
  // itself.
  onClose = [this, &game] {
    place_ = ListPlace{};
    showSlotButtons(0);
    panel::enableBeneath(game);
  };
}

void Bag::loadBag() {
  busy();
  const Query query = Query::player()
                          .add("page", place_.page)
                          .add("type", place_.type)
                          .add("obj", static_cast<long>(kSlots));
  game_.getBehindLoad(
      "load-bag.php", query, lifetime(),
      [this](const nlohmann::json& reply) {
        ready();
        change::follow(game_, decodeMeNow(reply));
        if (const auto page = decodeBagPage(reply)) showPage(*page);
      },
      [this] { ready(); });
}

void Bag::onTab(int type) {
  // Use buttons go at once when the items tab is left; on the items tab they wait for the page,
  // which brings their number.
  if (type != kItems) showSlotButtons(0);
  PagedPanel::onTab(type);
}

void Bag::showPage(const BagPage& page) {
  place_.pageall = static_cast<int>(page.pageall);
  place_.count = static_cast<int>(page.tools.size());
  startPage();
  shown_ = {};
  for (std::size_t s = 0; s < page.tools.size(); ++s) {
    const BagTool& tool = page.tools[s];
    // Slots count from 1 and shown_ from 0: the first tool goes to slot 1 and shown_[0].
    fillSlot(static_cast<int>(s) + 1, panel::bagPicture(tool.toolid, tool.pic, place_.type),
             tool.name, countText(tool.num));
    shown_[s] = tool;
  }
  showUseButtons();
}

void Bag::showUseButtons() {
  showSlotButtons(place_.type == kItems ? static_cast<std::size_t>(place_.count) : 0);
}

void Bag::useTool(int slot) {
  // A number outside the slots, or a slot with no tool, sends no request.
  if (slot < 1 || slot > static_cast<int>(kSlots) || !shown_[slot - 1]) return;
  busy();
  game_.getBehindLoad(
      "use-special.php", Query::player().add("toolid", shown_[slot - 1]->toolid), lifetime(),
      [this, slot](const nlohmann::json& reply) {
        ready();
        // The item spent leaves the inventory where the server says how many are left.
        change::follow(game_, decodeMeNow(reply));
        if (const auto use = decodeItemUse(reply)) onUsed(slot, *use);
      },
      [this] { ready(); });
}

void Bag::onUsed(int slot, const ItemUse& use) {
  // No speed means the server refused, so the shown count stays as it is.
  if (!use.speed) return game_.alert("ไม่สามารถใช้ได้");
  change::speed(game_, *use.speed);
  BagTool& tool = *shown_[slot - 1];
  // The slot is corrected in place without loading the page again: x3 becomes x2.
  tool.num -= 1;
  if (engine::Text* count = belowText(slot)) count->setText(countText(tool.num));
  game_.alert("ใช้แล้ว");
}

}  // namespace lumora::bag
