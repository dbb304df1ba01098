/*
 * Wires the services together and runs them frame by frame. The constructor fills in any service
 * the backend left out, then builds each object after the ones it is given. frame() passes the
 * time step through transfers, timers, tweens and the display tree before screens change and
 * removed nodes go.
 */
#include "engine/engine.hpp"

#include "engine/scripted_transport.hpp"

namespace engine {

Engine::Engine(EngineConfig config, Platform platform)
    : device_(std::move(config.device)),
      area_(ContentArea::forDevice(device_)),
      paths_(std::move(config.resourceDir), std::move(config.dataDir)),
      platform_(std::move(platform)) {
  if (!platform_.transport) platform_.transport = std::make_unique<ScriptedTransport>();
  if (!platform_.sound) platform_.sound = std::make_unique<SilentSound>();
  if (!platform_.metrics) platform_.metrics = std::make_unique<FixedTextMetrics>();
  if (!platform_.browser) platform_.browser = std::make_unique<Browser>();
  layout_ = std::make_unique<TextLayout>(*platform_.metrics);
  display_ = std::make_unique<Display>(paths_, *layout_);
  http_ = std::make_unique<Http>(*platform_.transport);
  downloads_ = std::make_unique<Downloads>(*http_, paths_, pictureChanges_);
  stage_ = std::make_unique<Stage>(area_.size);
  alerts_ = std::make_unique<Alerts>(*stage_, *display_);
  composer_ = std::make_unique<Composer>(*stage_, tweens_);
}

Engine::~Engine() {
  shutdown();
}

void Engine::shutdown() {
  if (!composer_) return;
  composer_->removeAll();
  stage_->collectGarbage();
}

void Engine::frame(double ms, TransferTime transfers) {
  now_ += ms;
  // Elapsing before polling lets a transfer that times out now be reported in this same frame.
  if (transfers == TransferTime::Counts) platform_.transport->elapse(ms);
  platform_.transport->poll();
  downloads_->poll();
  timers_.advance(ms);
  tweens_.advance(ms);
  stage_->root().advance(ms);
  composer_->applyPending();
  composer_->collectGarbage();
  stage_->collectGarbage();
}

bool Engine::idle() const {
  // Running timers and tweens do not count, so an idle engine may still be animating.
  return platform_.transport->inFlight() == 0 && downloads_->queued() == 0 &&
         !composer_->changePending();
}

}  // namespace engine
