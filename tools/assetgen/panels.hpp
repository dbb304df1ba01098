#pragma once

#include "asset_entry.hpp"
#include "canvas.hpp"
#include "text_label.hpp"

namespace lumora::assetgen {

// A popup panel's full-screen background: the screen dimmed around a card that carries the
// panel's name and the slots of its layout.
Canvas paintPanel(const AssetEntry& entry, FontBook& fonts);
// The list of advice sites beside the doctor panel's link buttons.
Canvas paintDoctorLinks(const AssetEntry& entry, FontBook& fonts);

}  // namespace lumora::assetgen
