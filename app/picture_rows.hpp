#pragma once

#include <functional>
#include <string>

#include "engine/display.hpp"

namespace lumora {

// Empties holder and gives it one new group for the rows of a new load. The rows' downloads
// belong to that group, so a late picture of an earlier load never reaches the new rows.
engine::Group& renewRows(engine::Display& display, engine::Group& holder);

// Where a downloaded picture is drawn: size x size, centred at (x, y) of its slot.
struct PictureSpot {
  std::string file;
  engine::Folder folder;
  float size;
  float x, y;
};

// The reply of a picture's download: draws it at spot inside slot, unless the download failed or
// the slot has gone.
std::function<void(bool)> drawWhenArrived(engine::Display& display, engine::Group& slot,
                                          PictureSpot spot);

}  // namespace lumora
