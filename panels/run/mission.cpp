/*
 * Draws a province's mission as up to three rows and sends the hand-in and the requests for
 * friends' help. A load reply sets the mission id, empties the rows and refills them; the hand-in
 * then sends back the required counts kept in those rows. The stamp and the help buttons are built
 * once and toggled, while pictures and texts are rebuilt with each readable load. A help request
 * leaves through the friend selection panel, and sendSuccess() closes it by acting on the row
 * remembered in chosen_.
 */
#include "panels/run/mission.hpp"

#include "app/game_server.hpp"
#include "app/inventory.hpp"
#include "app/state_changes.hpp"

namespace lumora::mission {

namespace {

// Offsets from the panel's centre, as its picture draws the three rows: each row's picture box
// stands at its left, and the rows lie 90 apart.
constexpr float kFirstRowY = -95;
// Row n is centred at -95 + 90n from the panel's centre, so the rows stand at -95, -5 and 85, and
// their help buttons 26 lower at -69, 21 and 111.
constexpr float kRowGap = 90;
constexpr float kPictureX = -100;
constexpr float kPictureSize = 60;
constexpr float kTextX = -62;
constexpr float kNameAbove = 26;
constexpr float kNameSize = 14;
constexpr float kCountX = 40;
constexpr float kCountAbove = 5;
constexpr float kCountSize = 26;
constexpr float kHelpBelow = 26;
constexpr float kCheckY = 160;
constexpr engine::Point kStamp{80, 152};

}  // namespace

Mission::Mission(Game& game)
    : RunPanel(game,
               {"popupMission", "assets/mission-bg.png", "backButton", "assets/ok-button.png"}) {
  const AppData& a = game.appData;
  for (std::size_t n = 0; n < kRows; ++n) {
    // The group holds only what belongs to the loaded tool, so onMission() can empty it without
    // losing the row's help button, which sits on the panel itself.
    rows_[n].content = &game.display.group(*this);
    rows_[n].content->id = "missionRow" + std::to_string(n + 1);
  }
  stamp_ = &game.display.image(*this, "assets/success-mission.png");
  stamp_->id = "successStamp";
  stamp_->setScale(AppData::resolutionScale);
  stamp_->setPosition(a.xCo + kStamp.x, a.yCo + kStamp.y);
  stamp_->visible = false;

  check_ = &addButton("checkButton", {"assets/check-mission-button2.png", {}}, a.xCo,
                      a.yCo + kCheckY, [this] { sendMission(); });
  for (std::size_t n = 0; n < kRows; ++n) {
    engine::Button& help = addButton(
        "helpButton" + std::to_string(n + 1), {"assets/help-button.png", {}}, a.xCo + kCountX,
        a.yCo + kFirstRowY + kRowGap * static_cast<float>(n) + kHelpBelow,
        [this, n] { helpMission(n); });
    help.visible = false;
    rows_[n].help = &help;
  }
}

void Mission::loadMission() {
  game_.getBehindLoad("load-mission.php",
                      Query::player().add("provinceid", game_.appData.me.provinceid), lifetime(),
                      [this](const nlohmann::json& reply) {
                        // The held counts are drawn from the inventory the server sends.
                        change::follow(game_, decodeMeNow(reply));
                        // A reply that cannot be read leaves the panel as it was, like a
                        // transport error.
                        if (const auto data = decodeMission(reply)) onMission(*data);
                      });
}

void Mission::onMission(const MissionData& data) {
  // Stored before the rows are filled, because fillRow() copies it into each row's ask.
  missionid_ = data.missionid;
  if (data.success) {
    hideButton();
    stamp_->visible = true;
  }
  for (std::size_t n = 0; n < kRows; ++n) {
    Row& row = rows_[n];
    // Rows are cleared even when no tool will fill them. After a mission with two tools, the third
    // row has no content, its help button is hidden, and its empty count goes out as tool3.
    row.content->removeAll();
    row.require.clear();
    row.ask = {};
    row.help->visible = false;
    if (n < data.tools.size()) fillRow(n, data.tools[n], data.success);
  }
}

void Mission::fillRow(std::size_t n, const MissionTool& tool, bool success) {
  const AppData& a = game_.appData;
  Row& row = rows_[n];
  const float y = kFirstRowY + kRowGap * static_cast<float>(n);
  row.require = std::to_string(tool.require);
  row.ask = {missionid_, tool.toolid, tool.name, tool.pic};

  // The picture arrives later but lies under the texts.
  engine::Group& picture = game_.display.group(*row.content);
  engine::Text& name =
      game_.display.text(*row.content, tool.name, {game_.font(kNameSize), {60, 30, 60, 255}});
  name.setAnchor(0, 0.5f);
  name.setPosition(a.xCo + kTextX, a.yCo + y - kNameAbove);

  const long held = heldCount(a.me.tool, tool.toolid).value_or(0);
  // With 1 held of 3 needed the row reads "1 / 3". Once the mission is handed in it reads "3 / 3"
  // whatever the inventory holds.
  const std::string count = (success ? row.require : std::to_string(held)) + " / " + row.require;
  engine::Text& countText =
      game_.display.text(*row.content, count, {game_.font(kCountSize), {60, 30, 60, 255}});
  countText.id = "missionCount" + std::to_string(n + 1);
  countText.setPosition(a.xCo + kCountX, a.yCo + y - kCountAbove);

  // Two conditions must hold: the server allows asking for this tool, and friends have not been
  // asked for it already from this panel.
  row.help->visible = tool.request && !asked_.count(tool.toolid);

  const std::string file = tool.toolid + ".png";
  // The callback keeps a reference to the picture group, so it is bound to that group's lifetime
  // and not the panel's: a reload empties the row while the panel lives on.
  game_.server.download(tool.pic, file, engine::Folder::Documents, picture.lifetime(),
                        [this, &picture, file, x = a.xCo + kPictureX, py = a.yCo + y](bool ok) {
                          if (!ok) return;
                          game_.display
                              .imageRect(picture, file, kPictureSize, kPictureSize,
                                         engine::Folder::Documents)
                              .setPosition(x, py);
                        });
}

void Mission::sendMission() {
  const Query query = Query::player()
                          .add("provinceid", game_.appData.me.provinceid)
                          .add("missionid", missionid_)
                          .add("tool1", rows_[0].require)
                          .add("tool2", rows_[1].require)
                          .add("tool3", rows_[2].require);
  game_.getBehindLoad("send-mission.php", query, lifetime(), [this](const nlohmann::json& reply) {
    if (const auto handIn = decodeHandIn(reply)) onHandIn(*handIn);
    // Runs for a refused or unreadable hand-in as well, since the reply may carry the player's
    // state either way.
    change::follow(game_, decodeMeNow(reply));
  });
}

void Mission::onHandIn(const HandIn& handIn) {
  if (!handIn.complete) {
    game_.alert("ภารกิจยังไม่สมบูรณ์");
    return;
  }
  // The tools stay with the player: the inventory copy is not touched.
  change::addCoins(game_, handIn.coin);
  hideButton();
  stamp_->visible = true;
  game_.alert("ภารกิจเสร็จสมบูรณ์");
}

void Mission::helpMission(std::size_t n) {
  disableButton();
  // sendSuccess() is given no row number, so the choice has to be stored before the selection
  // panel opens.
  chosen_ = n;
  if (Panel* panel = game_.run.popupSelectfriend.get()) panel->visible = true;
  if (auto* selectfriend = panelAs<SelectFriendOps>(game_.run.popupSelectfriend))
    selectfriend->setupfriend(rows_[n].ask);
}

void Mission::hideButton() {
  check_->visible = false;
}

void Mission::sendSuccess() {
  Row& row = rows_[chosen_];
  row.help->visible = false;
  // Kept by tool id and not by row, so fillRow() still hides the button after a reload, whichever
  // row the tool then takes.
  asked_.insert(row.ask.toolid);
}

}  // namespace lumora::mission
