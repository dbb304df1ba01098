/*
 * Sets up the shared state once from the content area and the device, then opens three sound
 * streams keyed 1 to 3. playsound remembers the handle of the latest play under the stream's
 * number, and stopsound and playing work from those handles.
 */
#include "app/app_data.hpp"

namespace lumora {

namespace {
const char* const kStreamFiles[] = {"sound/start.mp3", "sound/play.mp3", "sound/ground.mp3"};
constexpr int kMusicChannel = 1;
}  // namespace

AppData::AppData(Settings s, const engine::ContentArea& area, const engine::DeviceInfo& device,
                 engine::Sound& sound)
    : settings(std::move(s)),
      sWidth(area.size.width),
      sHeight(area.size.height),
      xCo(area.size.width / 2),
      yCo(area.size.height / 2),
      width(area.size.width),
      height(area.size.height),
      embedfont(fontFor(device.platform)),
      sound_(sound) {
  for (int n = 1; n <= 3; ++n)
    streams_[n] = sound_.openStream(kStreamFiles[n - 1]);
}

std::string AppData::fontFor(const std::string& platform) {
  if (platform == "Win") return "DB HelvethaicaMon X 65 Med";
  if (platform == "Android") return "PTF55SF";
  return "DBHelvethaicaMonX-65Med";
}

void AppData::playsound(int n) {
  const auto it = streams_.find(n);
  if (it == streams_.end()) return;
  handles_[n] = sound_.play(it->second, kMusicChannel, -1);
}

void AppData::stopsound(int n) {
  const auto it = handles_.find(n);
  if (it == handles_.end()) return;
  // The entry stays in the map after the stop, as playing() asks the sound engine about each
  // handle.
  sound_.stop(it->second);
}

std::vector<int> AppData::playing() const {
  std::vector<int> out;
  for (const auto& [n, handle] : handles_) {
    if (sound_.playing(handle)) out.push_back(n);
  }
  return out;
}

}  // namespace lumora
