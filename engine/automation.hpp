#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "engine/headless.hpp"

namespace engine {

// What the backend and the game plug into the automation driver.
struct AutomationHooks {
  // Extra fields of the "state" reply (appData, sound, opened); they replace the defaults.
  std::function<nlohmann::json()> state;
  // Renders the current frame to a PNG file; false with a sentence in error when it cannot.
  std::function<bool(const std::filesystem::path& path, std::string& error)> screenshot;
};

// Plays the game for another program: one JSON command a line in, one JSON reply a line out.
// The clock is virtual and moves only with "advance" and "settle".
class Automation {
 public:
  Automation(Engine& engine, AutomationHooks hooks);

  // Answers one command line. A malformed line or an unknown command gets an error reply.
  nlohmann::json handle(const std::string& line);
  bool quitRequested() const { return quit_; }
  // Answers one line on one line of out (blank lines get none); false once "quit" came.
  bool answer(const std::string& line, std::ostream& out);
  // Answers lines until "quit" or the end of input.
  void serve(std::istream& in, std::ostream& out);

 private:
  nlohmann::json dispatch(const std::string& cmd, const nlohmann::json& command);
  nlohmann::json tap(const nlohmann::json& command);
  nlohmann::json touch(const nlohmann::json& command);
  nlohmann::json fieldCommand(const std::string& cmd, const nlohmann::json& command);
  nlohmann::json advance(const nlohmann::json& command);
  nlohmann::json settle(const nlohmann::json& command);
  nlohmann::json alerts() const;
  nlohmann::json pressAlert(const nlohmann::json& command);
  nlohmann::json state() const;
  nlohmann::json screenshot(const nlohmann::json& command);

  Engine& engine_;
  Headless driver_;
  AutomationHooks hooks_;
  bool quit_ = false;
};

}  // namespace engine
