/*
 * Shows the player's place and up to ten ranked names for one of three rankings. A tab stores its
 * type in state_ and calls loadRanking; the reply then moves the mark to that tab and fills the
 * place and the rows. Until a reply can be decoded, the previous list and mark stay as they were.
 * Pictures are fetched row by row and drawn into their slots when they arrive.
 */
#include "screens/ranking/ranking.hpp"

#include "app/picture_rows.hpp"

namespace lumora::ranking {

namespace {
constexpr int kTypes = 3;
constexpr float kTypesAboveCentre = 145;
constexpr float kTypeGap = 85;
constexpr float kPlaceAboveCentre = 108;
constexpr float kFirstRowAboveCentre = 75;
constexpr float kRowGap = 30;
constexpr std::size_t kRows = 10;
constexpr float kRightOfCentre = 105;
constexpr float kPictureSize = 22;
constexpr float kTextSize = 24;
// The rows' names are smaller than the player's place, so that a name with marks stacked above
// and below keeps inside its 30-unit row (the line box is nearly twice the size).
constexpr float kNameSize = 15.5f;
// The back button below the list's panel, which ends about 209 below the centre.
constexpr float kBackBelowCentre = 242;
// The ranking on view: its tab is drawn larger, with a bar under it.
constexpr float kChosenScale = AppData::resolutionScale * 1.12f;
constexpr float kMarkBelowTab = 4;
constexpr engine::Color kMarkColour{255, 255, 255, 230};
constexpr float kBackScale = AppData::resolutionScale - 0.15f;
constexpr engine::Color kTextColour{255, 255, 255, 255};
}  // namespace

void RankingScreen::build(engine::Group& view) {
  // Requests are tied to the view's lifetime, since their replies use the tabs, mark, place and
  // rows that build makes in this view.
  built_ = view.lifetime();
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  d.imageRect(view, "assets/ranking-bg.jpg", 360, 570).setPosition(a.xCo, a.yCo);
  for (int type = 1; type <= kTypes; ++type) {
    const std::string n = std::to_string(type);
    engine::Button& b = d.button(view, "type" + n, {"assets/sort-ranking" + n + ".png", ""});
    b.setScale(AppData::resolutionScale);
    // Types 1, 2 and 3 stand at -85, 0 and +85 from the centre.
    b.setPosition(a.xCo + kTypeGap * static_cast<float>(type - 2), a.yCo - kTypesAboveCentre);
    b.onRelease = [this, type] {
      state_->type = type;
      loadRanking();
    };
    // Types count from 1 and the array from 0, here and in markTab.
    tabs_[type - 1] = &b;
  }
  mark_ = &d.rect(view, 60, 4, kMarkColour);
  mark_->id = "rankingTabMark";
  // The bar stays hidden until the first reply tells which tab it belongs under.
  mark_->visible = false;
  engine::Button& back = d.button(view, "backButton", {"assets/back-button.png", ""});
  back.setScale(kBackScale);
  back.setPosition(a.xCo, a.yCo + kBackBelowCentre);
  back.onRelease = [this] { goBack(); };

  place_ = &d.text(view, "", {game_.font(kTextSize), kTextColour, engine::TextAlign::Right});
  place_->id = "rankingPlace";
  place_->setAnchor(1, 0.5f);
  place_->setPosition(a.xCo + kRightOfCentre, a.yCo - kPlaceAboveCentre);
  rows_ = &d.group(view);
  rows_->id = "rankingRows";

  // Loading comes last, because its reply writes to the parts made above.
  loadRanking();
}

void RankingScreen::loadRanking() {
  // The type is fixed when the request starts, so a reply marks the ranking it was asked for even
  // if another tab has been pressed since.
  const int type = state_->type;
  game_.getBehindLoad("ranking.php", Query::player().add("type", type), built_,
                      [this, type](const nlohmann::json& reply) {
                        if (const auto ranking = decodeRanking(reply)) {
                          markTab(type);
                          onRanking(*ranking);
                        }
                      });
}

void RankingScreen::markTab(int type) {
  for (int t = 1; t <= kTypes; ++t) {
    engine::Button* tab = tabs_[t - 1];
    // The scale must be set before the bounds are read, or the bar would be placed for the tab's
    // old size.
    tab->setScale(t == type ? kChosenScale : AppData::resolutionScale);
    if (t != type) continue;
    const engine::Rect r = tab->boundsInParent();
    mark_->setPosition(r.centre().x, r.bottom() + kMarkBelowTab);
    mark_->visible = true;
  }
}

void RankingScreen::onRanking(const Ranking& reply) {
  const AppData& a = game_.appData;
  engine::Display& d = game_.display;
  place_->setText(reply.num);
  engine::Group& rows = renewRows(d, *rows_);
  // A shorter ranking fills fewer rows, and entries beyond the tenth are left out.
  const std::size_t shown = std::min(reply.rank.size(), kRows);
  for (std::size_t i = 0; i < shown; ++i) {
    const Entry& entry = reply.rank[i];
    // The first row lies 75 above the centre and the tenth at -75 + 9 * 30 = 195 below it, still
    // over the back button at 242.
    const float y = a.yCo - kFirstRowAboveCentre + kRowGap * static_cast<float>(i);
    engine::Group& row = d.group(rows);
    row.id = "rankRow" + std::to_string(i + 1);
    // The picture arrives later into its slot at the left.
    engine::Group& slot = d.group(row);
    slot.id = "rankPicture";
    engine::Text& name =
        d.text(row, entry.name, {game_.font(kNameSize), kTextColour, engine::TextAlign::Right});
    name.setAnchor(1, 0.5f);
    name.setPosition(a.xCo + kRightOfCentre, y);
    // Without a friend id or Facebook the row keeps its name and an empty slot.
    if (entry.friendid.empty() || !game_.facebook) continue;
    const std::string file = entry.friendid + ".jpg";
    // The fetch is tied to the lifetime of these rows, not of the whole view, because each new
    // ranking renews them.
    game_.engine.downloads().fetch(
        game_.facebook->pictureUrl(entry.friendid, std::nullopt), file, engine::Folder::Caches,
        rows.lifetime(),
        drawWhenArrived(d, slot,
                        {file, engine::Folder::Caches, kPictureSize, a.xCo - kRightOfCentre, y}));
  }
}

void RankingScreen::goBack() {
  // The sound is changed here, before the home screen is opened.
  game_.appData.stopsound(3);
  game_.appData.playsound(1);
  game_.engine.composer().gotoScreen("home");
}

}  // namespace lumora::ranking
