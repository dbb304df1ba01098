#pragma once

#include "app/game.hpp"
#include "engine/screen.hpp"

namespace lumora::registration {

// Page 5, "register5": up to three codes, then the whole registration goes to the game server.
// The codes are optional, so the one button both skips them and sends them. After a refusal or
// a failed request the code fields come back holding the codes sent, ready to send again.
class Register5 : public engine::Screen {
 public:
  explicit Register5(Game& game) : game_(game) {}

  void create(engine::Group& view) override;
  void enter() override;
  void leave() override;

  // Sends the registration with the codes typed.
  void register_();

 private:
  void showCodes();
  void takeCodes();
  void onReply(const nlohmann::json& reply);

  Game& game_;
  engine::WeakRef<engine::Group> codes_;
  engine::WeakRef<Panel> load_;
};

}  // namespace lumora::registration
