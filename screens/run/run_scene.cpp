/*
 * Lays out the run screen layer by layer and routes its button presses. The constructor registers
 * the scene as playGame; build() does the rest once the run data is stored, and its order fixes
 * both what lies on top and what exists when the background replies arrive. A press reaches
 * onButton by id, which tries the direct actions first and then the panel table. Until build() has
 * run, the button pointers are null and the optional members empty, so the methods offered through
 * playGame check for them.
 */
#include "screens/run/run_scene.hpp"

#include <algorithm>

#include "panels/run/run_panel.hpp"
#include "screens/run/friend_strip.hpp"
#include "screens/run/menu_bar.hpp"
#include "screens/run/run_header.hpp"
#include "screens/run/run_layout.hpp"
#include "screens/run/run_panels.hpp"

namespace lumora::run_screen {

namespace {

using namespace run_layout;

// Used in place of resolutionScale, which the other buttons built here take.
constexpr float kCheckinScale = 0.8f;

}  // namespace

void RunButtons::setEnabled(bool on) const {
  for (engine::Button* b : {message, drink, checkin, blink, slogan, job, knowledge}) {
    if (b) b->setEnabled(on);
  }
}

RunScene::RunScene(Game& game) : game_(game), requests_(game, *this) {
  // Tied to this scene's lifetime, so the reference lapses with the scene.
  game.run.playGame = engine::WeakRef<PlayGameOps>(lifetime(), this);
}

void RunScene::build() {
  const AppData& a = game_.appData;
  addScenery(game_, *this, a.me.provinceid);

  engine::Group& roadLayer = game_.display.group(*this);
  roadLayer.setPosition(a.xCo, a.yCo + kRoadBelowMiddle);
  roadLayer.setScale(kRoadScale);

  friend_strip::create(game_, *this).setPosition(0, a.sHeight - kStripAboveBottom);
  run_header::create(game_, *this).setPosition(a.xCo, kHeaderBelowTop);

  engine::Image& logo = addLogo(game_, *this);

  buildRightColumn();
  buildLeftColumn(logo.boundsInParent().bottom() + kGap);
  menu_bar::create(game_, *this, [this](const std::string& id) {
    onButton(id);
  }).setPosition(a.xCo, a.sHeight - kMenuAboveBottom);

  // Created after the buttons and menu but before the panels, so runners draw over the former and
  // under the latter; the road layer, made earlier, stays below.
  engine::Group& friendsLayer = game_.display.group(*this);
  engine::Group& runnerLayer = game_.display.group(*this);
  animation_.emplace(game_, roadLayer, friendsLayer, runnerLayer);
  animation_->build();

  buildPanels();

  // Follows the building steps because the replies write to the buttons, the animation and the
  // panels in their slots.
  requests_.sendBackground();
  if (a.me.daily == "true") openDailyPrize();
}

engine::Button& RunScene::addButton(engine::Group& parent, const std::string& id,
                                    engine::Button::Pictures pictures, float scale) {
  engine::Button& b = game_.display.button(parent, id, std::move(pictures));
  b.setScale(scale);
  b.cancelAction = engine::CancelAction::Release;
  // The id is captured by value, as the parameter is a reference that may end before the press.
  b.onRelease = [this, id] { onButton(id); };
  return b;
}

void RunScene::buildRightColumn() {
  RightColumn& column = column_.emplace(game_, *this);
  const float scale = AppData::resolutionScale;
  auto stack = [&](const std::string& id, engine::Button::Pictures pictures, float s) {
    engine::Button& b = addButton(*this, id, std::move(pictures), s);
    column.stack(b);
    return &b;
  };
  buttons_.drink =
      stack("btn_drink", {"assets/drink-button.png", "assets/drink-button2.png"}, scale);
  buttons_.message =
      stack("btn_message", {"assets/noti-button.png", "assets/noti-button2.png"}, scale);
  buttons_.checkin = stack("btn_checkin", {"assets/checkin-button.png", {}}, kCheckinScale);
  buttons_.blink = stack("btn_blink", {"assets/blink-button.png", {}}, scale);
  buttons_.checkin->visible = false;
  buttons_.blink->visible = false;
}

void RunScene::buildLeftColumn(float top) {
  const float left = game_.appData.sWidth * kLeftMargin;
  auto stack = [&](const std::string& id, const std::string& picture) {
    engine::Button& b = addButton(*this, id, {picture, {}}, AppData::resolutionScale);
    b.setAnchor(0, 0);
    b.setPosition(left, top);
    b.visible = false;
    // With a top of 100 and a height of 40, the next button starts at 140 + kGap. Revealing a quiz
    // just sets visible, so it shows at the place given here.
    top += b.boundsInParent().height + kGap;
    return &b;
  };
  buttons_.knowledge = stack("btn_knowledge", "assets/knowledge-button.png");
  buttons_.slogan = stack("btn_slogan", "assets/slogan-button.png");
  buttons_.job = stack("btn_job", "assets/job-button.png");
  game_.run.btn_knowledge = engine::WeakRef<engine::Button>(buttons_.knowledge);
  game_.run.btn_slogan = engine::WeakRef<engine::Button>(buttons_.slogan);
  game_.run.btn_job = engine::WeakRef<engine::Button>(buttons_.job);
}

void RunScene::buildPanels() {
  createPanels<RunModules>(game_, *this, game_.run, runPanels());
}

void RunScene::updateAnimate() {
  if (animation_) animation_->rebuild();
}

void RunScene::updateCoin() {
  if (column_) column_->updateCoin();
}

void RunScene::disableButton() {
  buttons_.setEnabled(false);
}

void RunScene::enableButton() {
  buttons_.setEnabled(true);
}

void RunScene::openPanel(Panel& panel) {
  panel.visible = true;
  panel.load();
  panel::disableBeneath(game_);
}

void RunScene::openDailyPrize() {
  if (Panel* daily = game_.run.popupDaily.get()) {
    daily->visible = true;
    daily->load();
  }
  if (auto* menu = game_.run.menu_game.get()) menu->disableButton();
  disableButton();
  // The friends' thumbnails stay live under the daily prize.
  if (auto* strip = game_.run.status_bar.get()) strip->disableButton2();
}

void RunScene::removeObjectPlayGame() {
  if (auto* strip = game_.run.status_bar.get()) strip->remove();
  if (auto* menu = game_.run.menu_game.get()) menu->remove();
  if (animation_) animation_->remove();
  game_.appData.stopsound(2);
  game_.appData.playsound(1);
  game_.engine.composer().gotoScreen("home");
}

// Unlike the way home, nothing is removed here; the scene's content goes when the screen is left.
void RunScene::goMap() {
  game_.appData.stopsound(2);
  game_.appData.playsound(3);
  game_.engine.composer().gotoScreen("map");
}

// Captureless lambdas convert to the plain function pointers of Action, and as initializers of a
// static member they may reach private members.
const RunScene::Action RunScene::kActions[] = {
    {"btn_home", [](RunScene& s) { s.removeObjectPlayGame(); }},
    {"btn_map", [](RunScene& s) { s.goMap(); }},
    {"btn_drink", [](RunScene& s) { s.requests_.drinkWater(); }},
    {"btn_checkin", [](RunScene& s) { s.requests_.checkin(); }},
    {"btn_blink", [](RunScene& s) { s.requests_.blink(); }},
};

// For example, "btn_drink" matches an action and calls drinkWater(), while "btn_message" matches
// none and is looked up among the panel openers; an id in neither table does nothing.
void RunScene::onButton(const std::string& id) {
  for (const Action& action : kActions) {
    if (id == action.id) return action.act(*this);
  }
  const auto panels = runPanels();
  const auto row = std::find_if(panels.begin(), panels.end(), [&id](const PanelRow<RunModules>& r) {
    // A row may have no opener; testing the pointer first keeps a null from being compared with a
    // std::string, which is undefined.
    return r.opener && id == r.opener;
  });
  if (row == panels.end()) return;
  if (Panel* panel = (game_.run.*row->slot).get()) openPanel(*panel);
}

}  // namespace lumora::run_screen
