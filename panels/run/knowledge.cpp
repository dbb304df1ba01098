/*
 * Fills a scrolling card with a question and its answer, and runs the share as a chain of
 * callbacks: login, feed dialog, recording, reward claim. Each step starts from a callback of the
 * one before. sharing_ stays taken across the whole chain, so a branch that stops the chain has to
 * call sharing_.end(). The loading overlay covers only the two server calls: recordShare() puts it
 * up and claimReward() relies on it still being there.
 */
#include "panels/run/knowledge.hpp"

#include "app/facebook_calls.hpp"
#include "app/game_server.hpp"
#include "app/state_changes.hpp"
#include "panels/run/quiz_text.hpp"
#include "panels/run/reward_reply.hpp"
#include "panels/run/share_feed.hpp"
#include "panels/run/two_answer_quiz.hpp"

namespace lumora::knowledge {

namespace {

constexpr const char* kFeed = "feed";
// Places on the card, from its top left corner.
constexpr float kScrollX = 45, kScrollY = 118, kScrollW = 270, kScrollH = 290;
constexpr float kShareX = 262, kShareY = 448;
constexpr float kToothX = 72, kToothY = 452;
constexpr float kHeadingSize = 26;
constexpr float kTextSize = 18;

}  // namespace

Knowledge::Knowledge(Game& game)
    : QuizPanel(game, {"popupKnowledge", "assets/knowhow-bg.png", "backButton",
                       "assets/back-button.png"}) {
  const panel::CardPoint card = panel::cardOrigin(game.appData);
  scroll_ = std::make_unique<panel::CardScroll>(game, *this, card.x + kScrollX, card.y + kScrollY,
                                                kScrollW, kScrollH);
  engine::Image& tooth = game.display.image(*this, "assets/tooth.png");
  tooth.setScale(AppData::resolutionScale);
  tooth.setPosition(card.x + kToothX, card.y + kToothY);

  share_ = &addButton("shareButton", {"assets/share-button.png", {}}, card.x + kShareX,
                      card.y + kShareY, [this] { shareKnowledge(); });
  share_->setEnabled(false);  // until there is a card to share
}

void Knowledge::setQuiz(QuizRecord record) {
  QuizPanel::setQuiz(std::move(record));
  // The parameter hides the accessor of the same name and was moved from above, so the stored
  // record is read through this->record(), which can be null.
  scroll_->addText("คุณรู้หรือไม่?", kHeadingSize);
  scroll_->addText(panel::recordText(this->record(), &Quiz::title), kTextSize);
  scroll_->addText("คำตอบ", kHeadingSize);
  scroll_->addText(panel::recordText(this->record(), &Quiz::detail), kTextSize);
  share_->toFront();
  share_->setEnabled(this->record() != nullptr);
}

void Knowledge::shareKnowledge() {
  if (!sharing_.begin()) return;
  // Whatever the login's outcome, the dialog is offered; Facebook asks again if it must.
  auto offer = [this] { offerFeed(); };
  fb::login(game_, lifetime(), offer, offer);
}

void Knowledge::offerFeed() {
  fb::dialog(
      game_, kFeed,
      panel::knowledgeFeed(game_.appData.settings, game_.appData.me.fbfirstname,
                           panel::recordText(record(), &Quiz::title),
                           panel::recordText(record(), &Quiz::detail)),
      lifetime(),
      [this](const std::string& result) {
        // A dialog closed without posting changes nothing.
        if (panel::posted(result)) return recordShare();
        // Without this release begin() would refuse the next tap on the share button.
        sharing_.end();
      },
      [this] { sharing_.end(); });
}

void Knowledge::recordShare() {
  Query query = Query::bare();
  query.addFbid()
      .add("provinceid", game_.appData.me.provinceid)
      .add("questionid", record() ? record()->questionid : "")
      .add("stype", "knowledge");
  game_.showLoad();
  game_.server.getText(
      "share.php", query, lifetime(),
      [this](const std::string& body) {
        if (panel::decodeShareRecorded(body)) {
          claimReward();  // the overlay stays up until the reward is answered
        } else {
          // No claim follows on this branch, so the overlay must come down here together with the
          // release.
          game_.hideLoad();
          sharing_.end();
        }
      },
      [this] {
        game_.hideLoad();
        sharing_.end();
      });
}

void Knowledge::claimReward() {
  Query query = Query::player();
  query.add("provinceid", game_.appData.me.provinceid).add("stype", "knowledge");
  game_.server.get(
      "share-success.php", query, lifetime(),
      [this](const nlohmann::json& reply) {
        // Overlay and share are released before the reward is read, so the early return for an
        // unreadable reward leaves the card open and ready for another share.
        game_.hideLoad();
        sharing_.end();
        const auto reward = panel::decodeReward(reply);
        if (!reward) return;
        if (reward->granted) {
          change::addCoins(game_, reward->coin);
          change::follow(game_, decodeMeNow(reply));
          game_.alert("แชร์เรียบร้อยแล้ว ได้รับเหรียญทอง " + std::to_string(reward->coin));
        }
        // Reached for a readable reply without a grant too: that skips the coins and the message,
        // but still hides the run screen's button and closes the card.
        if (engine::Button* button = game_.run.btn_knowledge.get()) button->visible = false;
        close();
      },
      [this] {
        game_.hideLoad();
        sharing_.end();
      });
}

}  // namespace lumora::knowledge
