#pragma once

#include <filesystem>
#include <memory>

#include "engine/alerts.hpp"
#include "engine/browser.hpp"
#include "engine/composer.hpp"
#include "engine/content_area.hpp"
#include "engine/display.hpp"
#include "engine/downloads.hpp"
#include "engine/http.hpp"
#include "engine/paths.hpp"
#include "engine/picture_changes.hpp"
#include "engine/pictures_ahead.hpp"
#include "engine/sound.hpp"
#include "engine/stage.hpp"
#include "engine/text_layout.hpp"
#include "engine/tween.hpp"

namespace engine {

// The services a backend plugs in: the SDL one for the game, test ones for the tests.
struct Platform {
  std::unique_ptr<HttpTransport> transport;
  std::unique_ptr<Sound> sound;
  std::unique_ptr<TextMetrics> metrics;
  std::unique_ptr<Browser> browser;
};

struct EngineConfig {
  DeviceInfo device;
  std::filesystem::path resourceDir;
  std::filesystem::path dataDir;
};

// Everything one run of the game shares: the display tree, screens, animation, alerts and the
// services. One event thread calls frame(); every callback runs inside it.
class Engine {
 public:
  Engine(EngineConfig config, Platform platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Whether a frame's time counts towards the transfers' timeouts. It does not while the driver
  // only waits for real transfers to end, so waiting never times one out.
  enum class TransferTime { Counts, Held };

  // Runs one frame of ms milliseconds: finished transfers, timers, tweens and animations, then
  // the screen change asked for, then disposal of what was removed.
  void frame(double ms, TransferTime transfers = TransferTime::Counts);
  double now() const { return now_; }
  // True when nothing is in flight and nothing waits to be delivered.
  bool idle() const;
  // Tears the screens down while the services they use still exist.
  void shutdown();

  const DeviceInfo& device() const { return device_; }
  const ContentArea& contentArea() const { return area_; }
  const Paths& paths() const { return paths_; }
  Stage& stage() { return *stage_; }
  Display& display() { return *display_; }
  Composer& composer() { return *composer_; }
  Tweens& tweens() { return tweens_; }
  Timers& timers() { return timers_; }
  Alerts& alerts() { return *alerts_; }
  Http& http() { return *http_; }
  HttpTransport& transport() { return *platform_.transport; }
  Downloads& downloads() { return *downloads_; }
  // Pictures written into the data folders since start: downloads mark theirs.
  PictureChanges& pictureChanges() { return pictureChanges_; }
  // The game's pictures a screen will soon draw, for the backend to decode beforehand.
  PicturesAhead& picturesAhead() { return picturesAhead_; }
  Sound& sound() { return *platform_.sound; }
  Browser& browser() { return *platform_.browser; }
  const TextMetrics& metrics() const { return *platform_.metrics; }
  TextLayout& textLayout() { return *layout_; }

 private:
  DeviceInfo device_;
  ContentArea area_;
  Paths paths_;
  Platform platform_;
  std::unique_ptr<TextLayout> layout_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Http> http_;
  PictureChanges pictureChanges_;
  PicturesAhead picturesAhead_;
  std::unique_ptr<Downloads> downloads_;
  Tweens tweens_;
  Timers timers_;
  std::unique_ptr<Stage> stage_;
  std::unique_ptr<Alerts> alerts_;
  std::unique_ptr<Composer> composer_;
  double now_ = 0;
};

}  // namespace engine
