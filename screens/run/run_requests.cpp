/*
 * Sends the run screen's server requests and applies each decoded reply to the scene's buttons,
 * its animation, the quiz panels or the player's state. The background lookups come first: they
 * reveal buttons and store the ids and quiz flags that later steps need. Quizzes take two
 * requests, as the flags from the first reply decide which records of the second are handed out.
 * Actions that a button starts go through getBehindLoad, the lookups through server.get.
 */
#include "screens/run/run_requests.hpp"

#include "app/game_server.hpp"
#include "app/json_value.hpp"
#include "app/state_changes.hpp"
#include "screens/run/run_replies.hpp"
#include "screens/run/run_scene.hpp"

namespace lumora::run_screen {

void RunRequests::sendBackground() {
  loadRandom();
  checkQuiz();
  loadcheckin();
  loadblink();
}

void RunRequests::loadRandom() {
  game_.server.get("load-random.php", Query::player(), scene_.lifetime(),
                   [this](const nlohmann::json& reply) {
                     // setFriends needs the animation to exist, so build() creates it before
                     // sending the lookups.
                     if (auto friends = decodeRandom(reply))
                       scene_.animation().setFriends(std::move(*friends));
                   });
}

void RunRequests::checkQuiz() {
  const Me& me = game_.appData.me;
  game_.server.get(
      "check-quiz.php", Query::player().add("provinceid", me.provinceid), scene_.lifetime(),
      [this](const nlohmann::json& reply) {
        const auto open = decodeQuizFlags(reply);
        if (!open) return;
        const RunButtons& b = scene_.buttons();
        // Listed in the order of the Quiz enum, since the index also picks the flag and the
        // available_ entry: flags {true, false, true} show slogan and knowledge and leave job
        // hidden.
        const std::array<engine::Button*, QuizCount> buttons{b.slogan, b.job, b.knowledge};
        for (std::size_t i = 0; i < buttons.size(); ++i) {
          if (!(*open)[i]) continue;
          buttons[i]->visible = true;
          available_[i] = true;
        }
        // Sent from inside this reply so that available_ is settled before onQuizzes reads it.
        loadQuiz();
      });
}

void RunRequests::loadQuiz() {
  const Me& me = game_.appData.me;
  game_.server.get("load-quiz.php", Query::player().add("provinceid", me.provinceid),
                   scene_.lifetime(), [this](const nlohmann::json& reply) { onQuizzes(reply); });
}

void RunRequests::onQuizzes(const nlohmann::json& reply) {
  const auto records = decodeQuizzes(reply);
  if (!records) return;
  const QuizRecord& slogan = (*records)[Slogan];
  const QuizRecord& job = (*records)[Job];
  const QuizRecord& knowledge = (*records)[Knowledge];
  RunModules& run = game_.run;
  // A slot that yields no QuizOps panel is skipped.
  const auto hand = [](const engine::WeakRef<Panel>& slot, const QuizRecord& record) {
    if (auto* panel = panelAs<QuizOps>(slot)) panel->setQuiz(record);
  };
  // Both tests are needed: the flag comes from check-quiz.php, while the record may still be null
  // in this reply.
  if (available_[Slogan] && slogan) hand(run.popupSlogan, slogan);
  // The card and its quiz share one record: what one of them uses up, the other sees.
  if (available_[Job] && job) {
    hand(run.popupJob, job);
    hand(run.popupJob2, job);
  }
  if (available_[Knowledge] && knowledge) hand(run.popupKnowledge, knowledge);
}

void RunRequests::loadcheckin() {
  const Me& me = game_.appData.me;
  Query query = Query::player().add("provinceid", me.provinceid);
  query.add("currentrun", textOf(me.currentrun).value_or(""));
  game_.server.get("load-checkin.php", query, scene_.lifetime(),
                   [this](const nlohmann::json& reply) {
                     const CheckinPlace place = decodeCheckinPlace(reply);
                     // Kept for checkin(), which sends it back; the button that starts it stays
                     // hidden until this reply.
                     checkinid_ = place.checkinid;
                     scene_.buttons().checkin->visible = place.reached;
                   });
}

void RunRequests::checkin() {
  const Query query =
      Query::player().add("provinceid", game_.appData.me.provinceid).add("checkinid", checkinid_);
  game_.getBehindLoad("send-checkin.php", query, scene_.lifetime(),
                      [this](const nlohmann::json& reply) { onCheckin(reply); });
}

void RunRequests::onCheckin(const nlohmann::json& reply) {
  const auto reward = decodeCheckin(reply);
  // A refused check-in leaves the button in place, so it can be pressed again.
  if (!reward) return;
  change::addCoins(game_, reward->coin);
  change::follow(game_, decodeMeNow(reply));
  game_.alert("คุณได้รับเหรียญทอง " + std::to_string(reward->coin));
  scene_.buttons().checkin->visible = false;
}

void RunRequests::loadblink() {
  game_.server.get("load-blink.php", Query::player(), scene_.lifetime(),
                   [this](const nlohmann::json& reply) {
                     const auto offer = decodeBlinkOffer(reply);
                     // A reply without an offer hides the button and leaves the earlier id.
                     if (offer) blinkid_ = offer->blinkid;
                     scene_.buttons().blink->visible = offer && offer->due;
                   });
}

void RunRequests::blink() {
  game_.getBehindLoad("send-blink.php", Query::player().add("blinkid", blinkid_), scene_.lifetime(),
                      [this](const nlohmann::json& reply) { onBlink(reply); });
}

void RunRequests::onBlink(const nlohmann::json& reply) {
  const auto prize = decodeBlink(reply);
  if (!prize) return;
  // The prize's coins or tool, as the server credited them.
  change::follow(game_, decodeMeNow(reply));
  scene_.buttons().blink->visible = false;
  game_.alert("คุณได้รับ " + prize->name + " จำนวน " + prize->num);
}

void RunRequests::drinkWater() {
  game_.getBehindLoad("drink-water.php", Query::player(), scene_.lifetime(),
                      [this](const nlohmann::json& reply) { onDrink(reply); });
}

void RunRequests::onDrink(const nlohmann::json& reply) {
  // The status is tested before decoding because decodeDrink gives nothing both for a refusal and
  // for a reply that lacks values: the first gets an alert, the second passes silently.
  if (!isTrueAt(reply, "status")) {
    game_.alert("ยังไม่เหนื่อยเลย");
    return;
  }
  const auto drink = decodeDrink(reply);
  if (!drink) return;
  change::waterAndSpeed(game_, drink->water, drink->speed);
  game_.alert("ดื่มน้ำแล้วสดชื่นจังเลย");
}

}  // namespace lumora::run_screen
