/*
 * Lets the page drive the game by commands. The constructor hands the page this object's address,
 * and the page passes it back to lumora_command with each line. The object and its engine must
 * therefore outlive those calls.
 */
#include "engine/web/automation_export.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "engine/web/page_calls.hpp"

namespace engine::web {

namespace {

AutomationHooks hooksFor(Engine& engine, std::function<nlohmann::json()> state,
                         std::unique_ptr<sdl::OffscreenCanvas>& canvas) {
  AutomationHooks hooks;
  hooks.state = std::move(state);
  hooks.screenshot = [&engine, &canvas](const std::filesystem::path& path, std::string& error) {
    // The canvas is built at the first screenshot and then reused; the hook holds the owner's
    // pointer by reference so that it can fill it in.
    if (!canvas) canvas = std::make_unique<sdl::OffscreenCanvas>(engine);
    canvas->draw();
    return canvas->savePng(path, error);
  };
  return hooks;
}

}  // namespace

AutomationExport::AutomationExport(Engine& engine, std::function<nlohmann::json()> state)
    : driver_(engine, hooksFor(engine, std::move(state), canvas_)) {
  lumora_automation_ready(this);
}

std::string AutomationExport::answer(const std::string& line) {
  nlohmann::json reply = driver_.handle(line);
  // Bytes that aren't valid UTF-8 are replaced, where dump would otherwise throw.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::web

// The page's entry: the reply in memory the page frees with lumora_free.
extern "C" EMSCRIPTEN_KEEPALIVE char* lumora_command(void* driver, const char* line) {
  const std::string reply = static_cast<engine::web::AutomationExport*>(driver)->answer(line);
  char* out = static_cast<char*>(std::malloc(reply.size() + 1));
  std::memcpy(out, reply.c_str(), reply.size() + 1);
  return out;
}

extern "C" EMSCRIPTEN_KEEPALIVE void lumora_free(void* memory) {
  std::free(memory);
}
