#include "panels/run/notification.hpp"

#include "app/game_server.hpp"
#include "app/state_changes.hpp"
#include "panels/run/notification_row.hpp"

namespace lumora::notification {

namespace {

// The list window in the art units of its mask, drawn at the resolution scale; its centre sits
// in the middle of the card's light pane, a little above the panel's centre.
constexpr float kListWidth = 509, kListHeight = 660;
constexpr float kListAboveCentre = 19;
constexpr float kEmptyTextSize = 30;
const char* const kTitle = "ข้อความแจ้งเตือน";

}  // namespace

Notification::Notification(Game& game)
    : RunPanel(game, {"popupNotification", "assets/alert-bg.png", "gobackButton",
                      "assets/ok-button.png"}) {
  const AppData& a = game.appData;
  engine::ScrollView& list =
      game.display.scroll(*this, kListWidth, kListHeight, engine::ScrollDirection::Vertical);
  list.setScale(AppData::resolutionScale);
  list.setPosition(a.xCo, a.yCo - kListAboveCentre);
  list.mask = engine::Mask{"assets/ontificationmask.png"};
  list.id = "notificationList";
  list_ = &list;
  // The OK button is drawn above the list.
  closeButton().toFront();
}

void Notification::loadNotification() {
  list_->removeAll();
  list_->scrollTo(0, 0);
  game_.getBehindLoad("notification.php", Query::player(), lifetime(),
                      [this](const nlohmann::json& reply) {
                        // An unreadable list is no list: the panel stays without rows, and the
                        // next opening asks again.
                        if (const auto entries = decodeNotifications(reply)) onList(*entries);
                      });
}

void Notification::onList(const std::vector<Entry>& entries) {
  list_->removeAll();
  if (entries.empty()) {
    engine::Text& none = game_.display.text(
        *list_, "ไม่มีข้อความใหม่",
        {game_.font(kEmptyTextSize), {40, 60, 90, 255}, engine::TextAlign::Center});
    none.setPosition(kListWidth / 2, kListHeight / 2);
    list_->contentHeight = kListHeight;
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    NotificationRow& row = list_->add<NotificationRow>(game_, entries[i]);
    row.setPosition(0, NotificationRow::kPitch * static_cast<float>(i));
    row.onDelete = [this](const Entry& e) { deleteNotification(e); };
    row.onReply = [this](const Entry& e) {
      if (e.kind == Kind::Water) {
        sendWaterBack(e);
      } else {
        sendTool(e);
      }
    };
    row.build();
  }
  list_->contentHeight = NotificationRow::kPitch * static_cast<float>(entries.size());
}

void Notification::deleteNotification(const Entry& entry) {
  const Query query =
      Query::player().add("notiid", entry.notiid).add("requestid", entry.requestidOnDelete());
  game_.getBehindLoad("delete-notification.php", query, lifetime(),
                      [this](const nlohmann::json& reply) { ondelNotificationComplete(reply); });
}

void Notification::ondelNotificationComplete(const nlohmann::json& /*reply*/) {
  loadNotification();
}

void Notification::sendWaterBack(const Entry& entry) {
  game_.getBehindLoad("send-water.php", sendWaterQuery(game_.appData.me, entry.friendid),
                      lifetime(), [this, entry](const nlohmann::json& reply) {
                        if (const auto sent = decodeSendWater(reply)) onWaterSent(entry, *sent);
                        change::follow(game_, decodeMeNow(reply));
                      });
}

void Notification::onWaterSent(const Entry& entry, const WaterSent& reply) {
  // The notice has been answered either way: it goes, and the list is read again.
  deleteNotification(entry);
  if (reply.sent) {
    change::addCoins(game_, reply.coin);
    say("ส่งน้ำแล้ว");
  } else {
    say("วันนี้คุณส่งน้ำให้เพื่อนคนนี้แล้ว");
  }
}

void Notification::sendTool(const Entry& entry) {
  if (!entry.tool) return;
  const NotifiedTool& tool = *entry.tool;
  Query query = Query::player().add("fbfirstname", game_.appData.me.fbfirstname);
  query.add("friendid", entry.friendid).add("notiid", entry.notiid).add("toolid", tool.toolid);
  query.add("num", tool.num).add("requestid", tool.requestid);
  game_.getBehindLoad("send-tool.php", query, lifetime(), [this](const nlohmann::json& reply) {
    if (const auto sent = decodeSendTool(reply)) onToolSent(*sent);
    // The tools sent leave the inventory, by the server's count.
    change::follow(game_, decodeMeNow(reply));
  });
}

void Notification::onToolSent(const ToolSent& reply) {
  // The server checks the stock and moves the tools; the inventory follows its reply.
  switch (reply.outcome) {
    case ToolOutcome::Sent:
      change::addCoins(game_, reply.coin);
      loadNotification();
      say("ส่งเรียบร้อย");
      break;
    case ToolOutcome::TooFew:
      say("คุณมีอุปกรณ์ไม่พอ");
      break;
    case ToolOutcome::Served:
      say("มีเพื่อนคนอื่นช่วยส่งอุปกรณ์ไปให้แล้วนะ");
      break;
    case ToolOutcome::Other:
      break;
  }
}

void Notification::say(const std::string& message) {
  game_.alert(kTitle, message);
}

}  // namespace lumora::notification
