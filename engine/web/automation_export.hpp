#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/automation.hpp"
#include "engine/sdl/offscreen_canvas.hpp"

namespace engine::web {

// The automation driver in the page: the page's lumora_command(handle, line) answers the same
// JSON commands as the native driver's standard input, one command a call. The game keeps its
// real clock between calls; "settle" looks once (the page's own loop delivers the replies), so
// a page waits by asking again until nothing is pending.
class AutomationExport {
 public:
  AutomationExport(Engine& engine, std::function<nlohmann::json()> state);
  // The reply to one command line, as one line of JSON.
  std::string answer(const std::string& line);

 private:
  std::unique_ptr<sdl::OffscreenCanvas> canvas_;
  Automation driver_;
};

}  // namespace engine::web
