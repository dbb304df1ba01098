/*
 * Lets the player pick friends, page by page, and a count, then asks those friends for a mission's
 * tool. setupfriend draws the tool and starts loadAllFriend; onPage builds the page's places and
 * fetches their pictures, and pictureCame counts them until pageComplete lifts the overlay and
 * shows the marks. The selection is held by friend id, not by place, so it survives turning pages.
 * sendRequest posts it, and both a successful request and closing the panel hand control back to
 * the missions panel and reset the choices.
 */
#include "panels/run/select_friends.hpp"

#include "app/game_server.hpp"
#include "app/json_value.hpp"

namespace lumora::select_friends {

namespace {

// Offsets from the panel's centre, as its picture draws the tool's box and the grid.
constexpr float kToolX = -95;
constexpr float kToolY = -132;
constexpr float kToolSize = 60;
constexpr float kNameX = -58;
constexpr float kNameY = -150;
constexpr float kNameSize = 18;
constexpr float kMinusX = 5;
constexpr float kCountX = 50;
constexpr float kPlusX = 95;
constexpr float kCountY = -115;
constexpr float kCountSize = 22;
constexpr std::size_t kColumns = 5;
constexpr float kColumnGap = 45;
constexpr float kRowGap = 60;
constexpr float kFirstRowY = -30;
constexpr float kPictureSize = 40;
constexpr float kFriendNameBelow = 27;
constexpr float kFriendNameSize = 11;
constexpr float kFriendNameWidth = 44;
// The mark stands on the picture's lower right corner, clear of the name beneath.
constexpr engine::Point kMarkOffset{11, 7};
constexpr float kMarkScale = 0.4f;
constexpr float kArrowX = 140;
constexpr float kOkY = 160;

// Places run left to right, then down; column 2 is the middle one of five. Place 7 is column 2,
// row 1: on the panel's centre line and 30 below the centre (-30 + 60).
engine::Point placeCentre(const AppData& a, std::size_t place) {
  const auto column = static_cast<float>(place % kColumns);
  const auto row = static_cast<float>(place / kColumns);
  return {a.xCo + (column - 2) * kColumnGap, a.yCo + kFirstRowY + row * kRowGap};
}

}  // namespace

SelectFriend::SelectFriend(Game& game)
    : RunPanel(game, {"popupSelectfriend", "assets/selectfriend-bg.png", "backButton",
                      "assets/back-button.png"}) {
  const AppData& a = game.appData;
  head_ = &game.display.group(*this);

  addButton("delButton", {"assets/del-button.png", {}}, a.xCo + kMinusX, a.yCo + kCountY,
            [this] { downCurr(); });
  addButton("plusButton", {"assets/plus-button.png", {}}, a.xCo + kPlusX, a.yCo + kCountY,
            [this] { upCurr(); });

  // The marks are children of the panel, not of this group, so emptying the grid for a new page
  // leaves them in place; added after it, they lie over the pictures.
  grid_ = &game.display.group(*this);
  for (std::size_t k = 0; k < kPlaces; ++k) {
    engine::Image& mark = game.display.image(*this, "assets/true-pic.png");
    mark.id = "friendMark" + std::to_string(k + 1);
    mark.setScale(kMarkScale);
    const engine::Point c = placeCentre(a, k);
    mark.setPosition(c.x + kMarkOffset.x, c.y + kMarkOffset.y);
    mark.visible = false;
    marks_[k] = &mark;
  }
  const float gridMiddle = kFirstRowY + kRowGap;
  // The plain "backButton" id already belongs to the close button.
  back2_ = &addButton("backButton2", {"assets/left-button.png", {}}, a.xCo - kArrowX,
                      a.yCo + gridMiddle, [this] { backClick(); });
  next_ = &addButton("nextButton", {"assets/right-button.png", {}}, a.xCo + kArrowX,
                     a.yCo + gridMiddle, [this] { nextClick(); });
  ok_ = &addButton("okButton", {"assets/ok-button.png", {}}, a.xCo, a.yCo + kOkY,
                   [this] { sendRequest(); });

  // It opens over the missions panel, which stays open and takes its buttons back.
  onClose = [this] { closeAfter(); };
}

void SelectFriend::setupfriend(const ToolAsk& ask) {
  const AppData& a = game_.appData;
  ask_ = ask;
  // This also drops the count text of the previous tool, so countText_ must be set anew before
  // showCount uses it.
  head_->removeAll();
  // The picture arrives later but lies under the texts.
  engine::Group& picture = game_.display.group(*head_);
  engine::Text& name =
      game_.display.text(*head_, ask.name, {game_.font(kNameSize), {20, 50, 80, 255}});
  name.setAnchor(0, 0.5f);
  name.setPosition(a.xCo + kNameX, a.yCo + kNameY);
  countText_ = &game_.display.text(*head_, "", {game_.font(kCountSize), {20, 50, 80, 255}});
  countText_->id = "askCount";
  countText_->setPosition(a.xCo + kCountX, a.yCo + kCountY);
  showCount();

  const std::string file = ask.toolid + ".png";
  // The download is tied to the picture's group, which goes when the next tool empties head_, so a
  // late picture cannot land beside another tool.
  game_.server.download(
      ask.pic, file, engine::Folder::Documents, picture.lifetime(),
      [this, &picture, file](bool ok) {
        if (!ok) return;
        const AppData& d = game_.appData;
        game_.display.imageRect(picture, file, kToolSize, kToolSize, engine::Folder::Documents)
            .setPosition(d.xCo + kToolX, d.yCo + kToolY);
      });
  loadAllFriend();
}

void SelectFriend::loadAllFriend() {
  game_.showLoad();
  // With the arrows off, no second page can be asked for while this one is loading.
  setArrowsEnabled(false);
  // The overlay stays up until the page's pictures are in, so it is not the one-call request.
  game_.server.get(
      "load-all-friend.php", Query::player().add("page", page_), lifetime(),
      [this](const nlohmann::json& reply) {
        if (const auto page = decodeFriendPage(reply)) {
          onPage(*page);
        } else {
          game_.hideLoad();
          setArrowsEnabled(true);
        }
      },
      [this] {
        game_.hideLoad();
        setArrowsEnabled(true);
      });
}

void SelectFriend::onPage(const FriendPage& page) {
  const AppData& a = game_.appData;
  grid_->removeAll();
  placeIds_ = {};
  pageTotal_ = page.pageall;
  placed_ = page.friends.size();
  // The count must be ready before the loop, because pictureCame can already run inside it.
  arrived_ = 0;
  if (placed_ == 0) {
    game_.hideLoad();
    ok_->visible = false;
    return;
  }
  // Pictures of an earlier page that are still on their way go with this group.
  engine::Group& shown = game_.display.group(*grid_);
  for (std::size_t k = 0; k < placed_; ++k) {
    const FriendEntry& entry = page.friends[k];
    // The id is stored before pictureCame can run for this place, since pageComplete looks up the
    // marks by these ids.
    placeIds_[k] = entry.friendid;
    const engine::Point c = placeCentre(a, k);
    engine::Group& place = game_.display.group(shown);
    place.id = "friendPlace" + std::to_string(k + 1);
    engine::Text& name = game_.display.text(
        place, entry.name,
        {game_.font(kFriendNameSize), {20, 50, 80, 255}, engine::TextAlign::Center});
    name.setPosition(c.x, c.y + kFriendNameBelow);
    // A long name shrinks to its column.
    if (name.width() > kFriendNameWidth) name.setScale(kFriendNameWidth / name.width());

    // With no Facebook session there is nothing to fetch, so each place counts as arrived at once
    // and the last one completes the page.
    if (!game_.facebook) {
      pictureCame();
      continue;
    }
    const std::string file = entry.friendid + ".jpg";
    game_.engine.downloads().fetch(
        game_.facebook->pictureUrl(entry.friendid, std::nullopt), file, engine::Folder::Caches,
        place.lifetime(), [this, k, &place, file, c](bool ok) {
          if (ok) {
            engine::Image& picture = game_.display.imageRect(place, file, kPictureSize,
                                                             kPictureSize, engine::Folder::Caches);
            picture.id = "friend_" + placeIds_[k];
            picture.setPosition(c.x, c.y);
            // A tap counts only when the finger lifts inside the picture; sliding off it cancels
            // the choice.
            picture.onTouch = [this, k, &picture](const engine::TouchEvent& e) {
              if (e.phase == engine::TouchPhase::Ended &&
                  picture.worldBounds().contains({e.x, e.y}))
                tapFriend(k);
              return true;
            };
          }
          // A failed picture counts as well; otherwise the total would not be reached and the
          // overlay would stay up.
          pictureCame();
        });
  }
  ok_->visible = true;
}

void SelectFriend::pictureCame() {
  // With eight friends placed, the eighth arrival completes the page, whatever order the pictures
  // come in.
  if (++arrived_ == placed_) pageComplete();
}

void SelectFriend::pageComplete() {
  arrived_ = 0;
  game_.hideLoad();
  setArrowsEnabled(true);
  // Marks are set from the selection, so friends chosen earlier show as chosen when their page
  // returns; places beyond the page's last friend stay unmarked.
  for (std::size_t k = 0; k < kPlaces; ++k)
    marks_[k]->visible = k < placed_ && selection_.has(placeIds_[k]);
}

void SelectFriend::tapFriend(std::size_t place) {
  // The selection decides what a tap does, and the mark only follows it; an ignored tap leaves the
  // mark as it was.
  switch (selection_.tap(placeIds_[place])) {
    case FriendSelection::Tap::Marked:
      marks_[place]->visible = true;
      break;
    case FriendSelection::Tap::Unmarked:
      marks_[place]->visible = false;
      break;
    case FriendSelection::Tap::Ignored:
      break;
  }
}

void SelectFriend::upCurr() {
  count_.up();
  showCount();
}

void SelectFriend::downCurr() {
  count_.down();
  showCount();
}

void SelectFriend::showCount() {
  // There is no count text until setupfriend has run once.
  if (countText_) countText_->setText("x " + std::to_string(count_.value()));
}

void SelectFriend::nextClick() {
  if (page_ >= pageTotal_) return;
  ++page_;
  // The marks belong to places, so they would sit on the wrong friends while the next page loads.
  // The selection itself is kept.
  hideMarks();
  loadAllFriend();
}

void SelectFriend::backClick() {
  if (page_ <= 1) return;
  --page_;
  hideMarks();
  loadAllFriend();
}

void SelectFriend::sendRequest() {
  const Me& me = game_.appData.me;
  Query form = Query::bare();
  form.addFbid()
      .add("fbname", me.fbfullname)
      .add("fbfirstname", me.fbfirstname)
      .add("toolid", ask_.toolid)
      .add("num", count_.value())
      .add("provinceid", me.provinceid)
      .add("missionid", ask_.missionid);
  const auto fields = selection_.fields();
  // The keys are numbered from 1: three selected friends go out as friendid1, friendid2 and
  // friendid3.
  for (std::size_t k = 0; k < fields.size(); ++k)
    form.add("friendid" + std::to_string(k + 1), fields[k]);
  game_.postBehindLoad("request-tool.php", form, lifetime(), [this](const nlohmann::json& reply) {
    // A refusal leaves the panel as it is, selection and all.
    if (!isTrueAt(reply, "status")) return;
    // The panel is hidden directly, not through close(), so the work of closeAfter is done here:
    // the missions panel gets its buttons back and the choices are reset.
    visible = false;
    if (auto* mission = panelAs<MissionOps>(game_.run.popupMission)) {
      mission->enableButton();
      mission->sendSuccess();
    }
    reset();
    game_.alert("ส่งไปแล้ว");
  });
}

void SelectFriend::closeAfter() {
  // The run screen beneath is not released here, because the missions panel is still open over it.
  if (auto* mission = panelAs<MissionOps>(game_.run.popupMission)) mission->enableButton();
  reset();
}

void SelectFriend::reset() {
  // The next opening starts with a fresh count, the first page and nobody selected; the tool and
  // the grid are left for setupfriend and onPage to replace.
  count_.reset();
  showCount();
  page_ = 1;
  selection_.clear();
  hideMarks();
}

void SelectFriend::hideMarks() {
  for (engine::Image* mark : marks_)
    mark->visible = false;
}

void SelectFriend::setArrowsEnabled(bool on) {
  next_->setEnabled(on);
  back2_->setEnabled(on);
}

}  // namespace lumora::select_friends
