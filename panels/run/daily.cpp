/*
 * Credits today's present and shows the five prizes with their ticks. loaddaily() fetches the
 * reply, and onDaily() credits the present, sets the ticks and calls setPrize(), which rebuilds
 * the slots and starts the picture downloads. showPicture() draws each picture once it has
 * arrived, using pictureOf_ to find the slots that want it.
 */
#include "panels/run/daily.hpp"

#include <map>

#include "app/game_server.hpp"
#include "app/state_changes.hpp"

namespace lumora::daily {

namespace {

// Slot centres from the panel's centre, as the panel's picture draws them: three above, two
// below.
constexpr std::array<engine::Point, kSlots> kSlotCentres{
    {{-105, -70}, {0, -70}, {105, -70}, {-52.5f, 80}, {52.5f, 80}}};
constexpr float kPictureSize = 70;
constexpr float kPictureAbove = 20;
constexpr float kNameBelow = 17;
constexpr float kTextSize = 16;
constexpr float kTextWidth = 96;
// Added to the slot's centre: the first slot, at -105, -70, has its tick at -69, -116.
constexpr engine::Point kTickOffset{36, -46};

}  // namespace

Daily::Daily(Game& game)
    : RunPanel(game, {"popupDaily", "assets/daily-bg.png", "backButton", "assets/ok-button.png"}) {
  const AppData& a = game.appData;
  for (std::size_t k = 0; k < kSlots; ++k) {
    engine::Group& slot = game.display.group(*this);
    slot.id = "dailySlot" + std::to_string(k + 1);
    slot.setPosition(a.xCo + kSlotCentres[k].x, a.yCo + kSlotCentres[k].y);
    slots_[k] = &slot;
  }
  // A second loop, so that the ticks are added after all the slot groups and lie above them.
  for (std::size_t k = 0; k < kSlots; ++k) {
    engine::Image& tick = game.display.image(*this, "assets/true-pic.png");
    tick.id = "dailyTick" + std::to_string(k + 1);
    tick.setScale(AppData::resolutionScale);
    tick.setPosition(a.xCo + kSlotCentres[k].x + kTickOffset.x,
                     a.yCo + kSlotCentres[k].y + kTickOffset.y);
    tick.visible = false;
    ticks_[k] = &tick;
  }
}

void Daily::loaddaily() {
  game_.getBehindLoad("load-daily.php", Query::player(), lifetime(),
                      [this](const nlohmann::json& reply) {
                        // A reply that cannot be read is no loaded prize: the panel opens again
                        // next time.
                        if (const auto daily = decodeDaily(reply)) {
                          // The present is credited before follow() applies the player's state
                          // from the same reply, so the server's figures win.
                          onDaily(*daily);
                          change::follow(game_, decodeMeNow(reply));
                        }
                      });
}

void Daily::onDaily(const DailyPrize& reply) {
  if (const auto& present = reply.present) {
    // Coins go to the player's balance; any other present is a tool and goes to the inventory.
    if (present->coins()) {
      change::addCoins(game_, present->num);
    } else {
      searchSameTool(present->toolid, present->num, present->pic);
    }
  }
  for (std::size_t k = 0; k < kSlots; ++k)
    ticks_[k]->visible = static_cast<int>(k) < reply.ticks;
  setPrize(reply.prize);
  game_.appData.me.daily = "false";
}

void Daily::setPrize(const std::array<std::optional<PrizeSlot>, kSlots>& prize) {
  std::map<std::string, std::string> downloads;  // file -> picture path under HOST
  for (std::size_t k = 0; k < kSlots; ++k) {
    engine::Group& slot = *slots_[k];
    slot.removeAll();
    // Cleared even when the slot stays empty, so that a late download for an earlier prize finds
    // no slot to draw in.
    pictureOf_[k].clear();
    if (!prize[k]) continue;
    const PrizeSlot& p = *prize[k];
    // The picture arrives later but lies under the texts.
    game_.display.group(slot).id = "picture";
    engine::Text& name = game_.display.text(
        slot, p.name,
        {game_.font(kTextSize), {0, 0, 0, 255}, engine::TextAlign::Center, kTextWidth});
    name.setAnchor(0.5f, 0);
    name.setPosition(0, kNameBelow);
    engine::Text& num = game_.display.text(
        slot, p.num, {game_.font(kTextSize), {0, 0, 0, 255}, engine::TextAlign::Center});
    num.setAnchor(0.5f, 0);
    // The name may wrap to several lines, so the count hangs from its real bottom edge.
    num.setPosition(0, name.boundsInParent().bottom());
    pictureOf_[k] = p.toolid + ".png";
    // emplace() keeps the first path given for a file; a later prize with the same tool id does
    // not replace it.
    downloads.emplace(pictureOf_[k], p.pic);
  }
  // One download per file: prizes that share a tool id share its picture.
  for (const auto& [file, pic] : downloads) {
    // The callback holds its own copy of the file name, because the map ends with this method.
    game_.server.download(pic, file, engine::Folder::Documents, lifetime(),
                          [this, file = file](bool ok) {
                            if (ok) showPicture(file);
                          });
  }
}

void Daily::showPicture(const std::string& file) {
  for (std::size_t k = 0; k < kSlots; ++k) {
    // Compared on arrival, since the slots may have been filled anew after the download began.
    // Each slot that shares the file gets the picture.
    if (pictureOf_[k] != file) continue;
    auto* holder = dynamic_cast<engine::Group*>(slots_[k]->find("picture"));
    if (!holder) continue;
    // Emptied first, so that a second download of the same file replaces the picture instead of
    // adding another on top.
    holder->removeAll();
    engine::Image& picture = game_.display.imageRect(*holder, file, kPictureSize, kPictureSize,
                                                     engine::Folder::Documents);
    picture.setPosition(0, -kPictureAbove);
  }
}

void Daily::searchSameTool(const std::string& toolid, long count, const std::string& pic) {
  change::addTool(game_, toolid, count, pic);
}

}  // namespace lumora::daily
