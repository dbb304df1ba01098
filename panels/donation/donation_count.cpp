/*
 * Lets the player choose how many of one tool to give and sends that number to the server.
 * setupTool() fills the panel and sets the range, upCurr() and downCurr() move curr_ within it,
 * and sendDonate() sends the choice and applies the reply. reset() clears the counts when the
 * player goes back or a donation succeeds; setupTool() relies on that, because for a tool not held
 * it leaves curr_ and max_ alone.
 */
#include "panels/donation/donation_count.hpp"

#include "app/game.hpp"
#include "app/inventory.hpp"
#include "app/json_value.hpp"
#include "app/picture_rows.hpp"
#include "app/state_changes.hpp"

namespace lumora::donation_count {

namespace {
constexpr float kBackBelowCentre = 215;
constexpr float kOkBelowCentre = 165;
constexpr float kPlusRightOfCentre = 105;
constexpr float kPlusBelowCentre = -10;
constexpr float kDelBelowCentre = 40;

constexpr float kPictureAboveCentre = 115;
constexpr float kPictureSize = 60;
constexpr float kNameBelowCentre = -10;
constexpr float kNameSize = 14;
constexpr float kCountBelowCentre = 18;
constexpr float kCountSize = 48;
constexpr engine::Color kInk{60, 30, 40, 255};
}  // namespace

DonationCount::DonationCount(Game& game)
    : Panel(game, "popupDonatemore", "assets/donatemore-bg.png") {
  const AppData& a = game.appData;
  tool_ = &game.display.group(*this);
  addButton("backButton", {"assets/back-button.png", ""}, a.xCo, a.yCo + kBackBelowCentre,
            [this] { onBack(); });
  ok_ = &addButton("okButton", {"assets/ok-button.png", ""}, a.xCo, a.yCo + kOkBelowCentre,
                   [this] { sendDonate(); });
  // Stays hidden until setupTool() finds the tool in the inventory.
  ok_->visible = false;
  addButton("plusButton", {"assets/plus-button.png", ""}, a.xCo + kPlusRightOfCentre,
            a.yCo + kPlusBelowCentre, [this] { upCurr(); });
  addButton("delButton", {"assets/del-button.png", ""}, a.xCo + kPlusRightOfCentre,
            a.yCo + kDelBelowCentre, [this] { downCurr(); });
}

void DonationCount::setupTool(const std::string& toolid, const std::string& name,
                              const std::string& pic) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  toolid_ = toolid;
  // This also removes the text count_ points to, so count_ must be set again below before
  // showCount() uses it.
  tool_->removeAll();
  const float x = a.xCo;
  engine::Group& picture = d.group(*tool_);
  engine::Text& label =
      d.text(*tool_, name, {game_.font(kNameSize), kInk, engine::TextAlign::Center});
  label.setPosition(x, a.yCo + kNameBelowCentre);
  count_ = &d.text(*tool_, "", {game_.font(kCountSize), kInk, engine::TextAlign::Center});
  count_->id = "donateCount";
  count_->setPosition(x, a.yCo + kCountBelowCentre);

  const std::string file = toolid + ".png";
  game_.server.download(pic, file, engine::Folder::Documents, tool_->lifetime(),
                        drawWhenArrived(d, picture,
                                        {file, engine::Folder::Documents, kPictureSize, x,
                                         a.yCo - kPictureAboveCentre}));

  if (const auto held = heldCount(a.me.tool, toolid); held && *held > 0) {
    curr_ = 1;
    max_ = *held;
    ok_->visible = true;
  } else {
    ok_->visible = false;
  }
  showCount();
}

void DonationCount::upCurr() {
  // With max_ at 3 the count goes 1, 2, 3 and stays there; with both at 0 nothing moves.
  if (curr_ >= max_) return;
  ++curr_;
  showCount();
}

void DonationCount::downCurr() {
  // Stops at 1, so a held tool cannot be offered zero times.
  if (curr_ <= 1) return;
  --curr_;
  showCount();
}

void DonationCount::showCount() {
  if (count_) count_->setText("x " + std::to_string(curr_));
}

void DonationCount::sendDonate() {
  // Tool and number are copied because another setupTool() or a press of plus may change the
  // members before the reply comes.
  const std::string toolid = toolid_;
  const long num = curr_;
  game_.getBehindLoad("send-donate.php", Query::player().add("toolid", toolid).add("num", num),
                      lifetime(), [this, toolid, num](const nlohmann::json& reply) {
                        const bool given = isTrueAt(reply, "status");
                        // Taken off before follow(), so that the server's count has the last word.
                        if (given) change::takeTool(game_, toolid, num);
                        // A refusal too brings the server's count, so the next choice fits.
                        change::follow(game_, decodeMeNow(reply));
                        if (!given) return;
                        if (!heldCount(game_.appData.me.tool, toolid)) ok_->visible = false;
                        // Hidden directly rather than through close(): after a donation the owner
                        // hears from onDonated.
                        visible = false;
                        reset();
                        // The handler is copied first, so it may replace or clear onDonated while
                        // it runs.
                        if (const auto handler = onDonated) handler();
                      });
}

void DonationCount::reset() {
  curr_ = 0;
  max_ = 0;
}

void DonationCount::onBack() {
  reset();
  close();
}

}  // namespace lumora::donation_count
