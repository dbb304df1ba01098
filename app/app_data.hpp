#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/records.hpp"
#include "app/settings.hpp"
#include "engine/content_area.hpp"
#include "engine/sound.hpp"

namespace lumora {

// The shared state every screen sees: settings, screen constants, the background music, the
// font and the records. One instance, owned by the Game.
class AppData {
 public:
  AppData(Settings settings, const engine::ContentArea& area, const engine::DeviceInfo& device,
          engine::Sound& sound);

  Settings settings;

  float sWidth, sHeight;
  float xCo, yCo;
  float width, height;
  static constexpr float resolutionScale = 0.5f;

  bool checkMember = false;
  std::string embedfont;

  Me me;
  Friend friend_;
  Reg reg;

  // Plays stream n (1 to 3) on channel 1 without end; any other number does nothing.
  void playsound(int n);
  void stopsound(int n);
  // The stream numbers whose remembered handle is still playing.
  std::vector<int> playing() const;

  static std::string fontFor(const std::string& platform);

 private:
  engine::Sound& sound_;
  std::map<int, int> streams_;  // number -> stream
  std::map<int, int> handles_;  // number -> last playing handle
};

}  // namespace lumora
