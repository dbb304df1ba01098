/*
 * Turns the load-thumb.php reply into a horizontal row of thumbnails. load() sends the request,
 * fill() decodes the whole list first because the row's width depends on how many entries survive,
 * and addThumbnail() then places one cell per entry. Taps travel back from a cell to
 * onThumbnailTap, which is looked up at the moment of the tap, so it may be set or changed after
 * the row is filled.
 */
#include "screens/run/friend_row.hpp"

#include "app/json_value.hpp"

namespace lumora {

namespace {

// Only friendid is required, and an item without it is dropped. A missing name becomes empty text,
// and a missing send or currentrun becomes JSON null.
std::optional<FriendThumbnail::Entry> entryOf(const nlohmann::json& item) {
  const auto friendid = textAt(item, "friendid");
  if (!friendid) return std::nullopt;
  const auto send = item.find("send");
  const auto currentrun = item.find("currentrun");
  return FriendThumbnail::Entry{
      *friendid,
      textAt(item, "name").value_or(""),
      send == item.end() ? nlohmann::json(nullptr) : *send,
      currentrun == item.end() ? nlohmann::json(nullptr) : *currentrun,
  };
}

}  // namespace

FriendRow::FriendRow(Game& game)
    : engine::ScrollView(kWidth, kHeight, engine::ScrollDirection::Horizontal), game_(game) {
  mask = engine::Mask{"assets/circlemask.png"};
}

void FriendRow::load() {
  const Query query = Query::force().add("obj", 100).addFbid();
  game_.server.get("load-thumb.php", query, lifetime(),
                   [this](const nlohmann::json& reply) { fill(reply); });
}

void FriendRow::fill(const nlohmann::json& reply) {
  const auto thumb = reply.find("thumb");
  if (thumb == reply.end() || !thumb->is_array()) return;
  std::vector<FriendThumbnail::Entry> entries;
  for (const auto& item : *thumb) {
    if (auto entry = entryOf(item)) entries.push_back(std::move(*entry));
  }
  if (entries.empty()) return;
  // Five friends give 110 * 5 = 550 units, more than the 434 of the window; three give 330 and fit
  // inside it.
  const float width = FriendThumbnail::kCellWidth * static_cast<float>(entries.size());
  contentWidth = width;
  // An invisible backing gives the row its full extent to scroll through.
  engine::Image& backing =
      game_.display.imageRect(*this, "assets/mask_list_friends.jpg", width, kHeight);
  backing.setAnchor(0, 0);
  backing.alpha = 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    addThumbnail(std::move(entries[i]), i);
}

void FriendRow::addThumbnail(FriendThumbnail::Entry entry, std::size_t position) {
  FriendThumbnail& thumbnail = add<FriendThumbnail>(game_, std::move(entry));
  thumbnail.setPosition(FriendThumbnail::kCellWidth * static_cast<float>(position), 0);
  // The weak reference makes a tap do nothing once the row has gone.
  thumbnail.onTap = [row = engine::WeakRef<FriendRow>(*this)](const FriendThumbnail& tapped) {
    FriendRow* self = row.get();
    if (self && self->onThumbnailTap) {
      // Calling a copy keeps the running handler intact even if it replaces onThumbnailTap or
      // removes the row.
      const auto handler = self->onThumbnailTap;
      handler(tapped);
    }
  };
  thumbnail.build();
}

}  // namespace lumora
