/*
 * Fills a scrolling card from one quiz record and offers what the record's share and quiz flags
 * still allow. The constructor builds the buttons hidden; setQuiz then stores the record, adds the
 * texts, shows the buttons and starts the picture's download. Claiming the share or answering the
 * quiz clears a flag in the record, after which placeActions lays out what remains. The record is
 * shared with the quiz panel, so a flag cleared by one is seen by the other, and onBack decides
 * from both flags whether the run screen keeps its job button.
 */
#include "panels/run/royal_project_card.hpp"

#include "app/game_server.hpp"
#include "app/state_changes.hpp"
#include "panels/run/quiz_text.hpp"
#include "panels/run/two_answer_quiz.hpp"

namespace lumora::royal_project_card {

namespace {

// Places on the card, from its top left corner.
constexpr float kScrollX = 45, kScrollY = 118, kScrollW = 270, kScrollH = 205;
// Short enough that the first line of the title shows below it when the card opens.
constexpr float kPictureW = 180, kPictureH = 150;
constexpr float kTitleSize = 22;
constexpr float kDetailSize = 18;
constexpr float kMoreY = 360;
constexpr float kActionsY = 420;
constexpr float kActionsGap = 10;
constexpr float kCentreX = 180;

// A missing record counts as a cleared flag.
bool flagOf(const QuizRecord& record, bool Quiz::*flag) {
  return record && (*record).*flag;
}

void clearFlag(const QuizRecord& record, bool Quiz::*flag) {
  if (record) (*record).*flag = false;
}

}  // namespace

RoyalProjectCard::RoyalProjectCard(Game& game)
    : QuizPanel(game, {"popupJob", "assets/game-project-bg.png", "backButton",
                       "assets/back-button.png"}) {
  const panel::CardPoint card = panel::cardOrigin(game.appData);
  scroll_ = std::make_unique<panel::CardScroll>(game, *this, card.x + kScrollX, card.y + kScrollY,
                                                kScrollW, kScrollH);
  // Hidden until the record says what the card offers.
  auto action = [&](const char* id, const char* picture, float y, void (RoyalProjectCard::*act)()) {
    engine::Button& b = addButton(id, {picture, {}}, card.x + kCentreX, card.y + y,
                                  [this, act] { (this->*act)(); });
    b.visible = false;
    return &b;
  };
  // The share and quiz buttons start on the same spot; placeActions moves them apart once the
  // flags are known.
  more_ = action("moreButton", "assets/more-button.png", kMoreY, &RoyalProjectCard::moreDetail);
  share_ =
      action("shareButton", "assets/click50-button.png", kActionsY, &RoyalProjectCard::clickJob);
  goquiz_ =
      action("goquizButton", "assets/answer-button.png", kActionsY, &RoyalProjectCard::goQuiz);
  // Replaces the shell's plain close, so that the job button is settled before the card goes.
  closeButton().onRelease = [this] { onBack(); };
}

void RoyalProjectCard::setQuiz(QuizRecord record) {
  // The argument is moved from here on; the code below reads this->record(), since the parameter
  // hides the method's name.
  QuizPanel::setQuiz(std::move(record));
  // The room is taken before the texts are added, so the picture, which arrives later, has its
  // place above them.
  pictureTop_ = scroll_->reserve(kPictureH);
  scroll_->addText("โครงการอันเนื่องมาจากพระราชดำริ จังหวัด" + game_.appData.me.provincestart,
                   kTitleSize);
  scroll_->addText(panel::recordText(this->record(), &Quiz::detail), kDetailSize);
  more_->visible = true;
  placeActions();
  showPicture();
}

void RoyalProjectCard::showPicture() {
  const std::string pic = this->record() ? this->record()->pic : "";
  const std::string id = this->record() ? this->record()->questionid : "";
  if (pic.empty() || id.empty()) return;
  const std::string file = id + ".jpg";
  game_.server.download(pic, file, engine::Folder::Documents, lifetime(), [this, file](bool ok) {
    if (!ok) return;
    engine::Image& picture = game_.display.imageRect(scroll_->view(), file, kPictureW, kPictureH,
                                                     engine::Folder::Documents);
    picture.setAnchor(0.5f, 0);
    picture.setPosition(kScrollW / 2, pictureTop_);
  });
}

void RoyalProjectCard::placeActions() {
  share_->visible = flagOf(record(), &Quiz::share);
  goquiz_->visible = flagOf(record(), &Quiz::quiz);
  std::vector<engine::Button*> shown;
  for (engine::Button* b : {share_, goquiz_}) {
    if (b->visible) shown.push_back(b);
  }
  float width = 0;
  for (engine::Button* b : shown)
    width += b->boundsInParent().width;
  // n buttons have n - 1 gaps; the empty case is split off because size() - 1 would wrap round.
  // Two buttons 100 wide make 210, so their centres fall 55 left and right of the card's centre.
  width += kActionsGap * static_cast<float>(shown.empty() ? 0 : shown.size() - 1);
  const panel::CardPoint card = panel::cardOrigin(game_.appData);
  float left = card.x + kCentreX - width / 2;
  for (engine::Button* b : shown) {
    const float w = b->boundsInParent().width;
    b->setPosition(left + w / 2, card.y + kActionsY);
    left += w + kActionsGap;
  }
}

void RoyalProjectCard::moreDetail() {
  // The browser opens only http and https addresses.
  if (record()) game_.engine.browser().open(record()->link);
}

void RoyalProjectCard::clickJob() {
  Query query = Query::player();
  query.add("provinceid", game_.appData.me.provinceid).add("stype", "job");
  // No overlay here: the button itself waits, so a second tap sends nothing.
  share_->setEnabled(false);
  game_.server.get(
      "share-success.php", query, lifetime(),
      [this](const nlohmann::json& reply) {
        share_->setEnabled(true);
        // An unreadable reply changes nothing and leaves the button ready for another try; a
        // readable one, refusal included, takes the share off the card.
        if (const auto reward = panel::decodeReward(reply)) {
          onShareReward(*reward);
          change::follow(game_, decodeMeNow(reply));
        }
      },
      [this] { share_->setEnabled(true); });
}

void RoyalProjectCard::onShareReward(const panel::Reward& reward) {
  if (reward.granted) {
    change::addCoins(game_, reward.coin);
    game_.alert("ได้รับเหรียญทอง " + std::to_string(reward.coin));
  }
  // Granted or refused, the reward is no longer on offer; the card stays open and the run
  // screen beneath stays frozen until it closes.
  clearFlag(record(), &Quiz::share);
  placeActions();
}

void RoyalProjectCard::goquizVisible() {
  clearFlag(record(), &Quiz::quiz);
  placeActions();
}

void RoyalProjectCard::goQuiz() {
  // Hidden rather than closed: closing would release the run screen while the quiz is still open.
  visible = false;
  if (engine::Group* quiz = game_.run.popupJob2.get()) quiz->visible = true;
}

void RoyalProjectCard::onBack() {
  // The job button goes once both offers are used up; without a record it stays.
  if (record() && !flagOf(record(), &Quiz::share) && !flagOf(record(), &Quiz::quiz)) {
    if (engine::Button* button = game_.run.btn_job.get()) button->visible = false;
  }
  close();
}

}  // namespace lumora::royal_project_card
