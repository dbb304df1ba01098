/*
 * Lets rows be rebuilt while their pictures are still downloading, by tying each download's
 * callback to the group it draws into.
 */
#include "app/picture_rows.hpp"

namespace lumora {

engine::Group& renewRows(engine::Display& display, engine::Group& holder) {
  holder.removeAll();
  return display.group(holder);
}

std::function<void(bool)> drawWhenArrived(engine::Display& display, engine::Group& slot,
                                          PictureSpot spot) {
  // The slot is held weakly, but display by reference, so display must outlive the callback.
  return [&display, into = engine::WeakRef<engine::Group>(slot), spot](bool ok) {
    engine::Group* holder = into.get();
    if (!ok || !holder) return;
    display.imageRect(*holder, spot.file, spot.size, spot.size, spot.folder)
        .setPosition(spot.x, spot.y);
  };
}

}  // namespace lumora
