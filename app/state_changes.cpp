/*
 * Applies changes to the player's record and then has the screens that are up redraw from it. The
 * redraw calls carry no values, so the record must be written first.
 */
#include "app/state_changes.hpp"

#include "app/inventory.hpp"

namespace lumora::change {

namespace {

void showCoins(Game& game) {
  // A screen that is not up gives null and is passed over.
  if (PlayGameOps* run = game.run.playGame.get()) run->updateCoin();
  if (ViewFriendOps* view = game.friends.viewFriend.get()) view->updateCoin();
}

// The road and the runners take their tempo from the speed.
void showTempo(Game& game) {
  if (PlayGameOps* run = game.run.playGame.get()) run->updateAnimate();
}

}  // namespace

void addCoins(Game& game, long coins) {
  game.appData.me.coin += coins;
  showCoins(game);
}

void spendCoins(Game& game, long coins) {
  game.appData.me.coin -= coins;
  showCoins(game);
}

// Both values are stored before the first redraw, so no update sees new water beside old speed.
void waterAndSpeed(Game& game, double water, double speed) {
  Me& me = game.appData.me;
  me.water = water;
  me.speed = speed;
  if (HeadGameOps* head = game.run.head_game.get()) {
    head->updateSpeed();
    head->updateWater();
  }
  showTempo(game);
}

void speed(Game& game, double speed) {
  game.appData.me.speed = speed;
  if (HeadGameOps* head = game.run.head_game.get()) head->updateSpeed();
  showTempo(game);
}

void addTool(Game& game, const std::string& toolid, long count, const std::string& pic) {
  lumora::addTool(game.appData.me.tool, toolid, count, pic);
}

void takeTool(Game& game, const std::string& toolid, long count) {
  lumora::takeTool(game.appData.me.tool, toolid, count);
}

void follow(Game& game, const MeNow& now) {
  Me& me = game.appData.me;
  if (now.tool) me.tool = *now.tool;
  if (now.daily) me.daily = *now.daily;
  // An equal count needs no redraw: with 120 coins after adding 20, a reply of 120 changes
  // nothing, while one of 125 is stored and shown.
  if (now.coin && *now.coin != me.coin) {
    me.coin = *now.coin;
    showCoins(game);
  }
}

}  // namespace lumora::change
