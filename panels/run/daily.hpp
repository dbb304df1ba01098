#pragma once

#include <array>
#include <string>

#include "panels/run/daily_replies.hpp"
#include "panels/run/run_panel.hpp"

namespace lumora::daily {

// The daily prize: today's present, credited once the server has granted it, and the five
// prizes of the series with a tick on each slot already reached. The run screen builds it
// hidden and opens it by itself when a prize waits.
class Daily : public panel::RunPanel {
 public:
  explicit Daily(Game& game);

  void load() override { loaddaily(); }
  void loaddaily();
  // Fills the five slots: each prize's picture, name and count.
  void setPrize(const std::array<std::optional<PrizeSlot>, kSlots>& prize);
  // A tool present joins the player's inventory.
  void searchSameTool(const std::string& toolid, long count, const std::string& pic);

 private:
  void onDaily(const DailyPrize& reply);
  void showPicture(const std::string& file);

  std::array<engine::Image*, kSlots> ticks_{};
  std::array<engine::Group*, kSlots> slots_{};
  // Which slots show which downloaded picture; several prizes may share one (coins).
  std::array<std::string, kSlots> pictureOf_;
};

}  // namespace lumora::daily
