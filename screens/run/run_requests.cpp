#include "screens/run/run_requests.hpp"

#include <memory>
#include <vector>

#include "app/game_server.hpp"
#include "app/helpers.hpp"
#include "app/json_value.hpp"
#include "screens/run/run_scene.hpp"

namespace lumora::playGame {

namespace {

Query playerQuery(const Me& me) {
  Query query = Query::force();
  query.add("fbid", me.fbid);
  return query;
}

}  // namespace

void RunRequests::sendBackground() {
  loadRandom();
  checkQuiz();
  loadcheckin();
  loadblink();
}

void RunRequests::loadRandom() {
  game_.server.get("load-random.php", playerQuery(game_.appData.me), scene_.lifetime(),
                   [this](const nlohmann::json& reply) {
                     const auto it = reply.find("random");
                     if (it == reply.end() || !it->is_array()) return;
                     std::vector<RunningFriend> friends;
                     for (const auto& entry : *it) {
                       if (!entry.is_object()) continue;
                       friends.push_back({textAt(entry, "friendid").value_or(""),
                                          static_cast<int>(wholeAt(entry, "chaid").value_or(0))});
                     }
                     if (!friends.empty()) scene_.animation().setFriends(std::move(friends));
                   });
}

void RunRequests::checkQuiz() {
  const Me& me = game_.appData.me;
  game_.server.get("check-quiz.php", playerQuery(me).add("provinceid", me.provinceid),
                   scene_.lifetime(), [this](const nlohmann::json& reply) {
                     if (!isTrueAt(reply, "status")) return;
                     const RunButtons& b = scene_.buttons();
                     const std::array<std::pair<const char*, engine::Button*>, QuizCount> quizzes{
                         {{"quiz1", b.slogan}, {"quiz2", b.job}, {"quiz3", b.knowledge}}};
                     for (std::size_t i = 0; i < quizzes.size(); ++i) {
                       if (!isTrueAt(reply, quizzes[i].first)) continue;
                       quizzes[i].second->visible = true;
                       available_[i] = true;
                     }
                     loadQuiz();
                   });
}

void RunRequests::loadQuiz() {
  const Me& me = game_.appData.me;
  game_.server.get("load-quiz.php", playerQuery(me).add("provinceid", me.provinceid),
                   scene_.lifetime(), [this](const nlohmann::json& reply) { onQuizzes(reply); });
}

void RunRequests::onQuizzes(const nlohmann::json& reply) {
  if (!isTrueAt(reply, "status")) return;
  auto record = [&reply](const char* key) -> QuizRecord {
    const auto it = reply.find(key);
    if (it == reply.end() || !it->is_object()) return nullptr;
    return std::make_shared<nlohmann::json>(*it);
  };
  if (available_[Slogan]) {
    if (auto r = record("quiz1"); r && game_.slogan) game_.slogan->setQuiz(r);
  }
  if (available_[Job]) {
    // The card and its quiz share one record: what one of them uses up, the other sees.
    if (auto r = record("quiz2")) {
      if (game_.job) game_.job->setQuiz(r);
      if (game_.job2) game_.job2->setQuiz(r);
    }
  }
  if (available_[Knowledge]) {
    if (auto r = record("quiz3"); r && game_.knowledge) game_.knowledge->setQuiz(r);
  }
}

void RunRequests::loadcheckin() {
  const Me& me = game_.appData.me;
  Query query = playerQuery(me).add("provinceid", me.provinceid);
  query.add("currentrun", textOf(me.currentrun).value_or(""));
  game_.server.get("load-checkin.php", query, scene_.lifetime(),
                   [this](const nlohmann::json& reply) {
                     checkinid_ = textAt(reply, "checkinid").value_or("");
                     scene_.buttons().checkin->visible = isTrueAt(reply, "status");
                   });
}

void RunRequests::checkin() {
  const Me& me = game_.appData.me;
  game_.showLoad();
  game_.server.get(
      "send-checkin.php",
      playerQuery(me).add("provinceid", me.provinceid).add("checkinid", checkinid_),
      scene_.lifetime(),
      [this](const nlohmann::json& reply) {
        game_.hideLoad();
        onCheckin(reply);
      },
      [this] { game_.hideLoad(); });
}

void RunRequests::onCheckin(const nlohmann::json& reply) {
  if (!isTrueAt(reply, "status")) return;
  const auto coin = wholeAt(reply, "coin");
  if (!coin) return;
  game_.appData.me.coin += *coin;
  scene_.updateCoin();
  game_.alert("คุณได้รับเหรียญทอง " + std::to_string(*coin));
  scene_.buttons().checkin->visible = false;
}

void RunRequests::loadblink() {
  game_.server.get("load-blink.php", playerQuery(game_.appData.me), scene_.lifetime(),
                   [this](const nlohmann::json& reply) {
                     engine::Button& button = *scene_.buttons().blink;
                     if (!isTrueAt(reply, "status")) {
                       button.visible = false;
                       return;
                     }
                     blinkid_ = textAt(reply, "blinkid").value_or("");
                     // Due now only when the server says no time is left; text is not a count.
                     const auto stoptime = reply.find("stoptime");
                     button.visible = stoptime != reply.end() && stoptime->is_number() &&
                                      stoptime->get<double>() == 0;
                   });
}

void RunRequests::blink() {
  game_.showLoad();
  game_.server.get(
      "send-blink.php", playerQuery(game_.appData.me).add("blinkid", blinkid_), scene_.lifetime(),
      [this](const nlohmann::json& reply) {
        game_.hideLoad();
        onBlink(reply);
      },
      [this] { game_.hideLoad(); });
}

void RunRequests::onBlink(const nlohmann::json& reply) {
  if (!isTrueAt(reply, "status")) return;
  const auto prize = reply.find("blink");
  if (prize == reply.end()) return;
  const auto name = textAt(*prize, "name");
  const auto num = textAt(*prize, "num");
  if (!name || !num) return;
  scene_.buttons().blink->visible = false;
  game_.alert("คุณได้รับ " + *name + " จำนวน " + *num);
}

void RunRequests::drinkWater() {
  game_.showLoad();
  game_.server.get(
      "drink-water.php", playerQuery(game_.appData.me), scene_.lifetime(),
      [this](const nlohmann::json& reply) {
        game_.hideLoad();
        onDrink(reply);
      },
      [this] { game_.hideLoad(); });
}

void RunRequests::onDrink(const nlohmann::json& reply) {
  if (!isTrueAt(reply, "status")) {
    game_.alert("ยังไม่เหนื่อยเลย");
    return;
  }
  const auto water = numberAt(reply, "water");
  const auto speed = numberAt(reply, "speed");
  if (!water || !speed) return;
  Me& me = game_.appData.me;
  me.water = *water;
  me.speed = *speed;
  if (auto* head = game_.head_game.get()) {
    head->updateSpeed();
    head->updateWater();
  }
  scene_.updateAnimate();
  game_.alert("ดื่มน้ำแล้วสดชื่นจังเลย");
}

}  // namespace lumora::playGame
