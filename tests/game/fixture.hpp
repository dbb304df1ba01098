#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "app/graph_facebook.hpp"
#include "engine/button.hpp"
#include "engine/headless.hpp"
#include "engine/scripted_transport.hpp"
#include "support/scratch_folder.hpp"

namespace lumora::testing {

// One headless game per test: a scripted transport answers the game server and Facebook, the
// clock is virtual, sound is silent and downloads go to a fresh temporary folder.
class GameFixture : public ::testing::Test {
 protected:
  ~GameFixture() override;

  // Starts the game (screens defined) with the device and settings given.
  void boot(engine::DeviceInfo device = {}, Settings settings = {});

  engine::Engine& engine() { return *engine_; }
  Game& game() { return *game_; }
  AppData& appData() { return game_->appData; }
  Me& me() { return game_->appData.me; }
  engine::Headless& driver() { return *driver_; }
  engine::ScriptedTransport& net() { return *net_; }
  engine::SilentSound& sound() { return *sound_; }

  // Goes to a screen and runs the frame in which the change takes effect.
  void go(const std::string& screen);
  // Runs one frame so that answered requests are delivered.
  void step(double ms = 1000.0 / 60.0) { driver_->advance(ms); }
  // Answers the oldest pending request whose address holds urlPart, then delivers it.
  void reply(const std::string& urlPart, const std::string& body, int status = 200);
  void failRequest(const std::string& urlPart);
  // The address of the last request sent, and whether one holding urlPart is still pending.
  std::string lastUrl() const;
  bool pending(const std::string& urlPart) const { return net_->find(urlPart) != nullptr; }
  std::size_t sentCount(const std::string& urlPart) const;

  engine::Node* find(const std::string& id) { return driver_->find(id); }
  bool shown(const std::string& id) { return find(id) != nullptr; }
  // The button with that id: the one shown, else a hidden one of the current screen.
  engine::Button* button(const std::string& id);
  // Whether that button is enabled (it takes touches once shown); false when there is none.
  bool enabled(const std::string& id) {
    const engine::Button* b = button(id);
    return b && b->enabled();
  }
  // Taps the object by id; true when that object (or its panel) took the touch.
  bool tap(const std::string& id);
  std::vector<engine::AlertInfo> alerts() { return engine_->alerts().open(); }
  std::string currentScreen() { return engine_->composer().current(); }

  // A small valid PNG, for answering picture downloads.
  static std::string pngBytes();

  // The game's data folder (documents, caches, temporary files).
  ScratchFolder dataDir_{"lumora-test"};

 private:
  engine::ScriptedTransport* net_ = nullptr;
  engine::SilentSound* sound_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<engine::Headless> driver_;
};

// A load-my-data.php reply for a runner mid-stretch on the first zone's seventh province, with the
// coins given.
nlohmann::json runData(const std::string& coin = "1000");

}  // namespace lumora::testing
