#pragma once

#include <string>

#include "engine/geometry.hpp"

namespace engine {

// What the device says about itself.
struct DeviceInfo {
  std::string model = "Android phone";
  std::string platform = "Android";
  int screenWidth = 540;
  int screenHeight = 960;
};

// The logical content area for a device class, fitted into the screen keeping its shape.
struct ContentArea {
  Size size;                // content units
  float pixelsPerUnit = 1;  // device pixels per content unit
  Point offset;             // device pixels from the screen's corner to the area's corner
  std::string deviceClass;  // "iPad", "tall iPhone", "iPhone", "tall phone", "other"

  static ContentArea forDevice(const DeviceInfo& device);
  // "@4x", "@2x" or "": the picture variant this screen wants.
  std::string variantSuffix() const;
  // Content units of a device pixel position (input).
  Point toContent(float px, float py) const {
    return {(px - offset.x) / pixelsPerUnit, (py - offset.y) / pixelsPerUnit};
  }
};

}  // namespace engine
