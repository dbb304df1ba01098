#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/engine.hpp"
#include "engine/headless.hpp"
#include "engine/scripted_transport.hpp"

namespace engine::testing {

// A bare engine on a virtual clock with a scripted transport and a throwaway data folder.
class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lumora-engine-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_ / "res");
    Platform platform;
    auto net = std::make_unique<ScriptedTransport>();
    net_ = net.get();
    platform.transport = std::move(net);
    engine_ = std::make_unique<Engine>(EngineConfig{DeviceInfo{}, dir_ / "res", dir_ / "data"},
                                       std::move(platform));
    driver_ = std::make_unique<Headless>(*engine_);
  }
  ~EngineFixture() override {
    driver_.reset();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  Group& scene() { return engine_->stage().scene(); }
  Button& button(Group& parent, const std::string& id, float x, float y) {
    Button& b = parent.add<Button>(Button::Pictures{id + ".png", id + "2.png"}, Size{80, 40});
    b.id = id;
    b.setPosition(x, y);
    return b;
  }

  std::filesystem::path dir_;
  ScriptedTransport* net_ = nullptr;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Headless> driver_;
};

}  // namespace engine::testing
