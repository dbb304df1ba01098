// lumora-engine-demo: the engine's test screen on the SDL backend, with the game's command line
// (--headless --automation and the rest), so that the backend can be seen and driven alone.

#include "demo_screen.hpp"
#include "engine/launch_options.hpp"
#include "engine/sdl/runner.hpp"

int main(int argc, char** argv) {
  engine::CommandLine line("lumora-engine-demo");
  if (const auto status = line.parseOrStop(argc, argv)) return *status;
  engine::Engine* running = nullptr;
  int music = 0;
  engine::sdl::GameHooks hooks;
  hooks.start = [&](engine::Engine& engine) {
    running = &engine;
    music = engine.sound().play(engine.sound().openStream("sound/start.mp3"), 1, -1);
    engine.composer().define(
        "demo", [&engine] { return std::make_unique<engine_demo::DemoScreen>(engine); });
    engine.composer().gotoScreen("demo");
  };
  hooks.state = [&] {
    nlohmann::json playing = nlohmann::json::array();
    if (running && running->sound().playing(music)) playing.push_back(1);
    return nlohmann::json{{"sound", {{"playing", playing}}}};
  };
  hooks.stop = [&] {
    if (running) running->shutdown();
    running = nullptr;
  };
  return engine::sdl::run(line.options(), std::move(hooks));
}
