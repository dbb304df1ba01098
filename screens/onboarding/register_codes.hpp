#pragma once

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "engine/screen.hpp"

namespace lumora::registration {

// Page 5, "register5": up to three codes, then the whole registration goes to the game server.
// The codes are optional, so the one button both skips them and sends them. After a refusal or
// a failed request the code fields come back holding the codes sent, ready to send again.
class RegisterCodes : public GameScreen {
 public:
  explicit RegisterCodes(Game& game) : GameScreen(game) {}

  void build(engine::Group& view) override;
  void show() override;
  void leave() override;

  // Sends the registration with the codes typed.
  void register_();

 private:
  void showCodes();
  void takeCodes();
  void onReply(const nlohmann::json& reply);

  engine::WeakRef<engine::Group> codes_;
};

}  // namespace lumora::registration
