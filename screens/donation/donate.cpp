#include "screens/donation/donate.hpp"

#include <algorithm>

#include "app/helpers.hpp"
#include "app/picture_rows.hpp"
#include "app/state_changes.hpp"
#include "panels/donation/donation_count.hpp"
#include "panels/donation/donation_info.hpp"

namespace lumora::donation {

namespace {
constexpr float kTotalAboveCentre = 122;
constexpr float kTotalSize = 54;
constexpr float kSlotGap = 95;
// A slot's picture, name and count stack inside the card the background draws for it.
constexpr float kPictureAboveCentre = 10;
constexpr float kPictureSize = 65;
constexpr float kNameBelowCentre = 34;
constexpr float kNameSize = 14;
constexpr float kNumBelowCentre = 54;
constexpr float kNumSize = 16;
constexpr float kAddBelowCentre = 90;
constexpr float kDetailBelowCentre = 170;
constexpr float kBackBelowCentre = 219;
constexpr float kArrowFromEdge = 22;
constexpr float kArrowAboveCentre = 20;
constexpr float kArrowScale = AppData::resolutionScale - 0.15f;
constexpr engine::Color kInk{90, 20, 50, 255};

// The arrows stand at the edges of what the screen shows, which may be narrower than the
// background.
float arrowOffset(const AppData& a) {
  // A screen 320 wide puts the arrows 160 - 22 = 138 from the centre; from 360 up they stay at
  // 158.
  return std::min(180.0f, a.sWidth / 2) - kArrowFromEdge;
}

float slotX(const AppData& a, std::size_t s) {
  return a.xCo + kSlotGap * (static_cast<float>(s) - 1);
}
// The screen's panels, bottom to top, under the loading overlay; the screen's own buttons open
// them.
const PanelRow<DonationModules> kPanels[] = {
    {&DonationModules::popupDonatedetail, &createPanel<donation_info::DonationInfo>},
    {&DonationModules::popupDonatemore, &createPanel<donation_count::DonationCount>}};
}  // namespace

void Donate::build(engine::Group& view) {
  built_ = view.lifetime();
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  d.imageRect(view, "assets/donate-bg.jpg", 360, 570).setPosition(a.xCo, a.yCo);
  total_ = &d.text(view, "", {game_.font(kTotalSize), kInk, engine::TextAlign::Center});
  total_->id = "donateall";
  total_->setPosition(a.xCo, a.yCo - kTotalAboveCentre);
  slots_ = &d.group(view);
  buildButtons(view);

  createPanels<DonationModules>(game_, view, game_.donation, kPanels);
  DonationModules& panels = game_.donation;
  if (Panel* detail = panels.popupDonatedetail.get()) detail->onClose = [this] { enableButton(); };
  if (auto* more = donationCount()) {
    more->onClose = [this] { enableButton(); };
    more->onDonated = [this] {
      enableButton();
      reload();
      game_.alert("ขอบคุณที่ร่วมบริจาคอุปกรณ์");
    };
  }
  loadDonate();
}

void Donate::buildButtons(engine::Group& view) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  auto add = [&](const std::string& id, const char* picture, float x, float y, float scale,
                 std::function<void()> onRelease) -> engine::Button& {
    engine::Button& b = d.button(view, id, {picture, ""});
    b.setScale(scale);
    b.setPosition(x, y);
    b.onRelease = std::move(onRelease);
    return b;
  };
  buttons_.push_back(&add("gobackButton", "assets/back-button.png", a.xCo, a.yCo + kBackBelowCentre,
                          AppData::resolutionScale, [this] { goBack(); }));
  buttons_.push_back(&add("detailButton", "assets/detail-button.png", a.xCo,
                          a.yCo + kDetailBelowCentre, AppData::resolutionScale, [this] {
                            disableButton();
                            if (Panel* detail = game_.donation.popupDonatedetail.get())
                              detail->visible = true;
                          }));
  back_ = &add("backButton", "assets/left-button.png", a.xCo - arrowOffset(a),
               a.yCo - kArrowAboveCentre, kArrowScale, [this] { backClick(); });
  next_ = &add("nextButton", "assets/right-button.png", a.xCo + arrowOffset(a),
               a.yCo - kArrowAboveCentre, kArrowScale, [this] { nextClick(); });
  for (std::size_t s = 0; s < kSlots; ++s) {
    buttons_.push_back(&add("donateButton" + std::to_string(s + 1), "assets/add-button.png",
                            slotX(a, s), a.yCo + kAddBelowCentre, AppData::resolutionScale,
                            [this, s] { donateMore(s); }));
  }
}

void Donate::show() {
  // Each visit shows the counts the server holds now (a friend may have sent tools since, or the
  // last load failed); the first visit's load is already on its way.
  if (!loading_) reload();
}

void Donate::loadDonate() {
  loading_ = true;
  game_.getBehindLoad(
      "load-donate.php", Query::player().add("page", state_->page), built_,
      [this](const nlohmann::json& reply) {
        // The most that can be given of a tool is the count the server holds.
        change::follow(game_, decodeMeNow(reply));
        if (const auto page = decodeDonatePage(reply)) return onPage(*page);
        pageDone();
      },
      [this] { pageDone(); });
}

void Donate::reload() {
  game_.showLoad();
  loadDonate();
}

void Donate::onPage(const DonatePage& page) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  // The record count, page count and total are taken from an empty page too, before it returns.
  records_ = page.tool.size();
  pageall_ = page.pageall;
  total_->setText(format_num(page.donateall, 0));
  // An empty page leaves the slots as they were.
  if (records_ == 0) return pageDone();

  // The old page goes first, with the downloads bound to its lifetime, so that a late picture of
  // it is not counted among the new ones.
  engine::Group& shown = renewRows(d, *slots_);
  arrived_ = 0;
  // Matched by the hideLoad in pictureArrived once the last picture has ended.
  game_.showLoad();
  for (std::size_t s = 0; s < kSlots; ++s) {
    // Each slot is emptied before the test, so a last page with one tool leaves no old tools
    // behind the other two add buttons.
    slot_[s].reset();
    if (s >= records_) continue;
    const DonateTool& tool = page.tool[s];
    slot_[s] = tool;
    const float x = slotX(a, s);
    // The picture gets its own empty group now, as it is drawn only when its download ends, after
    // the texts are in place.
    engine::Group& picture = d.group(shown);
    engine::Text& name =
        d.text(shown, tool.name, {game_.font(kNameSize), kInk, engine::TextAlign::Center});
    name.setPosition(x, a.yCo + kNameBelowCentre);
    engine::Text& num = d.text(shown, format_num(tool.num, 0),
                               {game_.font(kNumSize), kInk, engine::TextAlign::Center});
    num.id = "donateNum" + std::to_string(s + 1);
    num.setPosition(x, a.yCo + kNumBelowCentre);

    // The first slot's picture is kept with the documents, the others with the caches.
    const engine::Folder folder = s == 0 ? engine::Folder::Documents : engine::Folder::Caches;
    const std::string file = tool.toolid + ".png";
    auto draw =
        drawWhenArrived(d, picture, {file, folder, kPictureSize, x, a.yCo - kPictureAboveCentre});
    // A failed download is counted like a good one; otherwise one missing picture would keep the
    // overlay up and the arrows off.
    game_.server.download(tool.pic, file, folder, shown.lifetime(),
                          [this, draw = std::move(draw)](bool ok) {
                            draw(ok);
                            pictureArrived();
                          });
  }
}

void Donate::pictureArrived() {
  // With three tools the first two arrivals return here and the third completes the page.
  if (++arrived_ < records_) return;
  arrived_ = 0;
  game_.hideLoad();
  pageDone();
}

void Donate::pageDone() {
  loading_ = false;
  next_->setEnabled(true);
  back_->setEnabled(true);
}

void Donate::nextClick() {
  // On page 3 of 3 a press does nothing. Otherwise the page number moves before the load, which
  // reads it from state_.
  if (state_->page >= pageall_) return;
  ++state_->page;
  // Off until pageDone, so that a second press cannot skip a page while this one loads.
  next_->setEnabled(false);
  loadDonate();
}

void Donate::backClick() {
  // Pages count from 1, so there is nothing before the first.
  if (state_->page <= 1) return;
  --state_->page;
  back_->setEnabled(false);
  loadDonate();
}

void Donate::donateMore(std::size_t s) {
  // An add button over an empty slot has no tool to offer.
  if (s >= kSlots || !slot_[s]) return;
  donation_count::DonationCount* more = donationCount();
  if (!more) return;
  more->visible = true;
  more->setupTool(slot_[s]->toolid, slot_[s]->name, slot_[s]->pic);
  disableButton();
}

donation_count::DonationCount* Donate::donationCount() const {
  return panelAs<donation_count::DonationCount>(game_.donation.popupDonatemore);
}

void Donate::disableButton() {
  for (engine::Button* b : buttons_)
    b->setEnabled(false);
  // The list's arrows go quiet too while a panel covers them.
  next_->setEnabled(false);
  back_->setEnabled(false);
}

void Donate::enableButton() {
  for (engine::Button* b : buttons_)
    b->setEnabled(true);
  next_->setEnabled(true);
  back_->setEnabled(true);
}

void Donate::goBack() {
  game_.appData.stopsound(3);
  game_.appData.playsound(1);
  game_.engine.composer().gotoScreen("home");
}

}  // namespace lumora::donation
