/*
 * Builds the shared game context and ties the server client to the sign-in state. The client asks
 * for the token and the player's id through callbacks, and a refused token leads it through the
 * Facebook login. Requests the player waits for go through behindLoad, whose two handlers share
 * one holder of the overlay. When the sign-in cannot be renewed, signedOut resets the membership
 * flag, the music and the screen.
 */
#include "app/game.hpp"

#include <algorithm>

#include "app/facebook_calls.hpp"
#include "app/thai_words.hpp"

namespace lumora {

namespace {

// Takes the overlay it was shown with down once: when the request ends, or when its callbacks
// are dropped unanswered.
class ShownLoad {
 public:
  explicit ShownLoad(engine::WeakRef<Panel> overlay) : overlay_(std::move(overlay)) {}
  ShownLoad(const ShownLoad&) = delete;
  ShownLoad& operator=(const ShownLoad&) = delete;
  ~ShownLoad() { hide(); }

  void hide() {
    if (Panel* overlay = overlay_.get()) overlay->visible = false;
    // Forgetting the overlay makes a later call do nothing. Without this the destructor, which
    // runs after the reply handler, could hide an overlay which that handler had just shown for a
    // follow-up request.
    overlay_ = {};
  }

 private:
  engine::WeakRef<Panel> overlay_;
};

// A request's handlers that first take the overlay down.
struct Waited {
  GameServer::OnJson onReply;
  GameServer::OnFail onFail;
};

Waited behindLoad(engine::WeakRef<Panel> overlay, GameServer::OnJson onReply,
                  GameServer::OnFail onFail) {
  // std::function needs copyable handlers and ShownLoad cannot be copied, so both handlers share
  // one, which lives until the last copy of either is gone.
  auto shown = std::make_shared<ShownLoad>(std::move(overlay));
  return {[shown, onReply = std::move(onReply)](const nlohmann::json& reply) {
            shown->hide();
            if (onReply) onReply(reply);
          },
          [shown, onFail = std::move(onFail)] {
            shown->hide();
            if (onFail) onFail();
          }};
}

}  // namespace

// The client is given callbacks, not values, because the token and fbid change after construction.
// HOST can be read here because appData is declared, and so initialised, before server.
Game::Game(engine::Engine& e, Settings settings, std::unique_ptr<Facebook> fb)
    : engine(e),
      display(e.display()),
      appData(std::move(settings), e.contentArea(), e.device(), e.sound()),
      facebook(std::move(fb)),
      server(e.http(), e.downloads(), appData.settings.HOST,
             {[this] { return facebook ? facebook->token() : std::string(); },
              [this] { return appData.me.fbid; }}) {
  server.signInAgain = [this](std::function<void(bool)> done) {
    fb::login(
        *this, lifetime_.owner(), [done] { done(true); }, [done] { done(false); });
  };
  server.onSignedOut = [this] { signedOut(); };
  e.textLayout().keepWhole(royalWords());
}

void Game::alert(std::string message) {
  alert("Lumora 3", std::move(message));
}

void Game::alert(std::string title, std::string message) {
  engine.alerts().show(std::move(title), std::move(message), {"OK"});
}

void Game::showLoad() {
  if (Panel* load = popupLoad.get()) {
    load->visible = true;
    load->toFront();
  }
}

void Game::hideLoad() {
  if (Panel* load = popupLoad.get()) load->visible = false;
}

void Game::getBehindLoad(const std::string& endpoint, const Query& query, engine::Owner owner,
                         GameServer::OnJson onReply, GameServer::OnFail onFail) {
  showLoad();
  // The overlay is bound now, so the request takes down the one it was shown with even if another
  // screen has since put its own in popupLoad.
  Waited w = behindLoad(popupLoad, std::move(onReply), std::move(onFail));
  server.get(endpoint, query, std::move(owner), std::move(w.onReply), std::move(w.onFail));
}

void Game::postBehindLoad(const std::string& endpoint, const Query& form, engine::Owner owner,
                          GameServer::OnJson onReply, GameServer::OnFail onFail) {
  showLoad();
  Waited w = behindLoad(popupLoad, std::move(onReply), std::move(onFail));
  server.post(endpoint, form, std::move(owner), std::move(w.onReply), std::move(w.onFail));
}

void Game::signedOut() {
  appData.checkMember = false;
  appData.stopsound(2);
  appData.stopsound(3);
  const std::vector<int> playing = appData.playing();
  // Stream 1 is left alone when it is already playing, so it is not started a second time.
  if (std::find(playing.begin(), playing.end(), 1) == playing.end()) appData.playsound(1);
  engine.composer().gotoScreen("home");
  if (HomeOps* home = title.home.get()) home->enableButton();
}

nlohmann::json Game::state() const {
  nlohmann::json opened = nlohmann::json::array();
  for (const auto& url : engine.browser().opened())
    opened.push_back(url);
  return {{"appData",
           {{"me", toJson(appData.me)},
            {"friend", toJson(appData.friend_)},
            {"reg", toJson(appData.reg)},
            {"checkMember", appData.checkMember}}},
          {"sound", {{"playing", appData.playing()}}},
          {"opened", std::move(opened)}};
}

}  // namespace lumora
