#pragma once

#include <memory>
#include <string>

#include "app/app_data.hpp"
#include "app/facebook.hpp"
#include "app/game_server.hpp"
#include "app/list_place.hpp"
#include "app/modules.hpp"
#include "app/panel.hpp"
#include "engine/engine.hpp"

namespace lumora {

// The title screen's modules, by the names the game gives them.
struct TitleModules {
  engine::WeakRef<HomeOps> home;
  engine::WeakRef<Panel> popupOption, popupCloseapp, popupLike;
  // The options panel's information pages.
  engine::WeakRef<Panel> popupCampaigndetail, popupTalkdoctor, popupHowtoplay, popupPrize;
};

// The run screen's modules and panels, and its quiz buttons, which the quiz panels hide once
// their quiz is done.
struct RunModules {
  engine::WeakRef<PlayGameOps> playGame;
  engine::WeakRef<HeadGameOps> head_game;
  engine::WeakRef<MenuGameOps> menu_game;
  engine::WeakRef<StatusBarOps> status_bar;
  engine::WeakRef<Panel> popupShop, popupBag, popupMission, popupNotification, popupSlogan,
      popupKnowledge, popupJob, popupJob2, popupDaily, popupSelectfriend;
  engine::WeakRef<engine::Button> btn_slogan, btn_job, btn_knowledge;
};

// The donation screen's panels: a tool's details and how many of it to give.
struct DonationModules {
  engine::WeakRef<Panel> popupDonatedetail, popupDonatemore;
};

// The friend view, while it shows a friend's run.
struct FriendModules {
  engine::WeakRef<ViewFriendOps> viewFriend;
};

// The context every module reaches the others through. Each module sets its own entry while
// it exists, and the references turn null when it goes.
class Game {
 public:
  Game(engine::Engine& engine, Settings settings, std::unique_ptr<Facebook> facebook);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Engine& engine;
  engine::Display& display;
  AppData appData;
  std::unique_ptr<Facebook> facebook;
  GameServer server;

  TitleModules title;
  RunModules run;
  DonationModules donation;
  FriendModules friends;
  // The loading overlay of the current screen.
  engine::WeakRef<Panel> popupLoad;
  // Where the shop was left: every run screen builds its shop anew, on the same tab and page.
  ListPlace shopPlace;

  // The title alert: "Lumora 3" with one button "OK".
  void alert(std::string message);
  // An alert with another title and one "OK" button.
  void alert(std::string title, std::string message);
  void showLoad();
  void hideLoad();
  // A request the player waits for: the loading overlay shows while it runs and comes down
  // however it ends, before the reply or the failure is handled, and also when the reply is
  // dropped because its owner has gone.
  void getBehindLoad(const std::string& endpoint, const Query& query, engine::Owner owner,
                     GameServer::OnJson onReply, GameServer::OnFail onFail = {});
  void postBehindLoad(const std::string& endpoint, const Query& form, engine::Owner owner,
                      GameServer::OnJson onReply, GameServer::OnFail onFail = {});
  // The text font every text of the game uses, at a size.
  engine::Font font(float size) const { return {appData.embedfont, size}; }
  // The shared automation state: appData, sound, opened.
  nlohmann::json state() const;

 private:
  // The game server no longer takes the player's token and a new sign-in did not help: back
  // to the title screen, whose buttons start a fresh sign-in.
  void signedOut();

  engine::Lifetime lifetime_;
};

}  // namespace lumora
