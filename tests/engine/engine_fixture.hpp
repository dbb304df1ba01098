/*
 * Gives each engine test its own engine, where time moves only through driver_ and requests go to
 * a scripted transport that net_ lets the test control.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/scripted_transport.hpp"
#include "support/scratch_folder.hpp"

namespace engine::testing {

// A bare engine on a virtual clock with a scripted transport and a throwaway data folder.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    std::filesystem::create_directories(dir_ / "res");
    Platform platform;
    auto net = std::make_unique<ScriptedTransport>();
    // Kept before the move, as the engine owns the transport from then on; net_ must not be used
    // once engine_ is gone.
    net_ = net.get();
    platform.transport = std::move(net);
    engine_ = std::make_unique<Engine>(EngineConfig{DeviceInfo{}, dir_ / "res", dir_ / "data"},
                                       std::move(platform));
    driver_ = std::make_unique<Headless>(*engine_);
  }
  // The driver was built on a reference to the engine, so it has to go first.
  ~EngineFixture() override {
    driver_.reset();
    engine_.reset();
  }

  Group& scene() { return engine_->stage().scene(); }
  Button& button(Group& parent, const std::string& id, float x, float y) {
    Button& b = parent.add<Button>(Button::Pictures{id + ".png", id + "2.png"}, Size{80, 40});
    b.id = id;
    b.setPosition(x, y);
    return b;
  }

  // Declared first and so destroyed last, after the engine that was given paths inside it.
  lumora::testing::ScratchFolder dir_{"lumora-engine"};
  ScriptedTransport* net_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Headless> driver_;
};

}  // namespace engine::testing
