/*
 * Builds a whole game around scripted parts and gives the tests short ways to act on it. boot()
 * has to run first, since the other helpers use the engine, driver and transport it creates. An
 * action such as go() or reply() then runs one frame, so its effect can be checked right after the
 * call.
 */
#include "fixture.hpp"

#include "engine/sdl/ttf_text_metrics.hpp"
#include "screens/registry.hpp"

namespace lumora::testing {

// The game and the driver were both built on a reference to the engine, so the engine goes last.
// The check covers a test that ends without having booted.
GameFixture::~GameFixture() {
  if (engine_) engine_->shutdown();
  game_.reset();
  driver_.reset();
  engine_.reset();
}

void GameFixture::boot(engine::DeviceInfo device, Settings settings) {
  engine::Platform platform;
  auto net = std::make_unique<engine::ScriptedTransport>();
  auto sound = std::make_unique<engine::SilentSound>();
  // The plain pointers are taken before ownership moves to the platform; they stay valid for as
  // long as the engine lives.
  net_ = net.get();
  sound_ = sound.get();
  platform.transport = std::move(net);
  platform.sound = std::move(sound);
  // Texts measure with the real fonts, so layouts in tests are the ones players see.
  platform.metrics = std::make_unique<engine::sdl::TtfTextMetrics>(
      engine::ContentArea::forDevice(device).pixelsPerUnit);
  // The device is moved away here, so the text metrics above had to read it first. The same goes
  // for the settings, which the Facebook object reads before the game takes them.
  engine_ = std::make_unique<engine::Engine>(
      engine::EngineConfig{std::move(device), LUMORA_RESOURCE_DIR, dataDir_.path()},
      std::move(platform));
  auto facebook = std::make_unique<GraphFacebook>(engine_->http(), settings.graph, settings.fbUser);
  game_ = std::make_unique<Game>(*engine_, std::move(settings), std::move(facebook));
  driver_ = std::make_unique<engine::Headless>(*engine_);
  defineScreens(*game_);
  // Going to a screen that is not defined fails the running test.
  engine_->composer().onUnknownScreen = [](const std::string& name) {
    ADD_FAILURE() << "the game went to \"" << name << "\", which is no screen";
  };
}

void GameFixture::go(const std::string& screen) {
  engine_->composer().gotoScreen(screen);
  step();
}

void GameFixture::reply(const std::string& urlPart, const std::string& body, int status) {
  ASSERT_TRUE(net_->respond(urlPart, body, status)) << "no pending request holds " << urlPart;
  step();
}

void GameFixture::failRequest(const std::string& urlPart) {
  ASSERT_TRUE(net_->fail(urlPart)) << "no pending request holds " << urlPart;
  step();
}

std::string GameFixture::lastUrl() const {
  return net_->log().empty() ? std::string() : net_->log().back().url;
}

// Counts answered requests as well as pending ones.
std::size_t GameFixture::sentCount(const std::string& urlPart) const {
  std::size_t n = 0;
  for (const auto& r : net_->log())
    n += r.url.find(urlPart) != std::string::npos;
  return n;
}

// False if something else, such as the loading overlay, took the touch in place of the object
// named.
bool GameFixture::tap(const std::string& id) {
  const auto hit = driver_->tap(id);
  return hit.found && hit.id() == id;
}

std::string GameFixture::pngBytes() {
  // 1 x 1 opaque pixel.
  static const unsigned char png[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
      0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
      0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08,
      0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xDD, 0x8D,
      0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::string(reinterpret_cast<const char*>(png), sizeof png);
}

// The driver finds what is on show; the search of the current screen's view then reaches hidden
// buttons. A node that is no button gives null.
engine::Button* GameFixture::button(const std::string& id) {
  engine::Node* node = find(id);
  if (!node) {
    if (engine::Screen* screen = engine_->composer().currentScreen())
      node = screen->view().find(id);
  }
  return dynamic_cast<engine::Button*>(node);
}

nlohmann::json runData(const std::string& coin) {
  return {{"chaid", "3"},       {"kilometer", "12.5"}, {"friendnum", "4"},  {"speed", 10},
          {"water", 50},        {"zoneid", "1"},       {"provinceid", "7"}, {"provincestart", "ก"},
          {"provinceend", "ข"}, {"currentrun", "3.5"}, {"endrun", "60"},    {"coin", coin}};
}

}  // namespace lumora::testing
