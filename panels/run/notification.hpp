#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scroll_view.hpp"
#include "panels/run/notification_replies.hpp"
#include "panels/run/run_panel.hpp"

namespace lumora::notification {

// The notifications panel: what friends' actions have left for the player, one row each, newest
// first as the server lists them. From a row the player sends water back, sends the tools a
// friend asked for, or deletes it. Built hidden by the run screen; every opening reloads it.
class Notification : public panel::RunPanel {
 public:
  explicit Notification(Game& game);

  void load() override { loadNotification(); }
  // Removes the rows and asks for the list again behind the loading overlay.
  void loadNotification();

  // Row actions; each runs behind the loading overlay, so only one runs at a time.
  void deleteNotification(const Entry& entry);
  void sendWaterBack(const Entry& entry);
  void sendTool(const Entry& entry);

 private:
  void onList(const std::vector<Entry>& entries);
  // The reply of a delete: the list is read again, the overlay staying up until it has come.
  void ondelNotificationComplete(const nlohmann::json& reply);
  void onWaterSent(const Entry& entry, const WaterSent& reply);
  void onToolSent(const ToolSent& reply);
  void say(const std::string& message);

  engine::ScrollView* list_ = nullptr;
};

}  // namespace lumora::notification
