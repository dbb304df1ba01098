#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game.hpp"
#include "app/game_screen.hpp"
#include "app/modules.hpp"
#include "engine/screen.hpp"
#include "screens/title/title_replies.hpp"

namespace lumora::home {

// What a press of start or options asks for once the account is confirmed.
enum class Pending { Start, Option };

// The title screen: signs the player in with Facebook, checks the page like and the account on
// the game server, and routes to registration, character or zone choice, the run screen or the
// options panel.
class Home : public GameScreen, public HomeOps {
 public:
  explicit Home(Game& game) : GameScreen(game) {}

  void build(engine::Group& view) override;
  void show() override;

  void disableButton() override;
  void enableButton() override;
  // Asks the game server for the account state and routes by it.
  void checkMember() override;
  // Shows the finishing rank of a finished run.
  void loadEndGame() override;

 private:
  // The two Graph replies of one sign-in, which may come in either order.
  struct SignIn {
    std::optional<Profile> profile;
    std::optional<long> likes;
    bool over = false;
  };

  void buildButtons(engine::Group& view);
  void press(Pending action);
  // Asks Facebook for the profile and the page like of the player who just logged in.
  void onLogin();
  void graphFailed();
  void signedIn();
  void onMember(const nlohmann::json& reply);
  void route(const Member& member);
  void openOptions();
  void goPlay();
  std::string likesPath() const;

  Pending pending_ = Pending::Start;
  SignIn signIn_;
  // The member check found the run finished: start stays off, options go straight to the panel.
  bool finished_ = false;
  engine::WeakRef<engine::Button> start_, option_;
};

}  // namespace lumora::home
