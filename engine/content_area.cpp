/*
 * Picks a logical size from the model name and screen shape, then scales and centres it on the
 * screen.
 */
#include "engine/content_area.hpp"

#include <algorithm>

namespace engine {

ContentArea ContentArea::forDevice(const DeviceInfo& d) {
  ContentArea a;
  const auto startsWith = [&](const char* p) { return d.model.rfind(p, 0) == 0; };
  const float w = static_cast<float>(std::max(1, d.screenWidth));
  const float h = static_cast<float>(std::max(1, d.screenHeight));
  // Must come before the "iP" tests, which an iPad would also pass.
  if (startsWith("iPad")) {
    a.size = {360, 480};
    a.deviceClass = "iPad";
  } else if (startsWith("iP") && d.screenHeight > 960) {
    a.size = {320, 568};
    a.deviceClass = "tall iPhone";
  } else if (startsWith("iP")) {
    a.size = {320, 480};
    a.deviceClass = "iPhone";
  } else if (h / w > 1.72f) {
    a.size = {320, 570};
    a.deviceClass = "tall phone";
  } else {
    a.size = {320, 512};
    a.deviceClass = "other";
  }
  // The smaller ratio keeps the whole area visible. A 540 x 960 Android phone gets 320 x 570:
  // min(1.6875, 1.684) = 1.684, leaving about 0.5 pixels at each side.
  a.pixelsPerUnit = std::min(w / a.size.width, h / a.size.height);
  a.offset = {(w - a.size.width * a.pixelsPerUnit) / 2, (h - a.size.height * a.pixelsPerUnit) / 2};
  return a;
}

std::string ContentArea::variantSuffix() const {
  if (pixelsPerUnit >= 3) return "@4x";
  if (pixelsPerUnit >= 1.5f) return "@2x";
  return "";
}

}  // namespace engine
