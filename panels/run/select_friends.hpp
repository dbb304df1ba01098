#pragma once

#include <array>
#include <string>

#include "panels/run/friend_selection.hpp"
#include "panels/run/run_panel.hpp"
#include "panels/run/select_friends_replies.hpp"

namespace lumora::select_friends {

// The friend selection panel: the player's friends fifteen a page, up to ten of them marked
// across pages, and how many of a mission's tool to ask them for. Built hidden by the run
// screen; the missions panel opens it with setupfriend and it answers back through the missions
// panel's enableButton and sendSuccess.
class SelectFriend : public panel::RunPanel, public SelectFriendOps {
 public:
  explicit SelectFriend(Game& game);

  void setupfriend(const ToolAsk& ask) override;
  void loadAllFriend();
  void sendRequest();
  void upCurr();
  void downCurr();
  void nextClick();
  void backClick();
  void reset();

  const std::string& missionid() const { return ask_.missionid; }
  const std::string& toolid() const { return ask_.toolid; }

 private:
  void onPage(const FriendPage& page);
  // A picture that failed counts as come in too, so that the page completes.
  void pictureCame();
  void pageComplete();
  void tapFriend(std::size_t place);
  void showCount();
  void setArrowsEnabled(bool on);
  void hideMarks();
  void closeAfter();

  ToolAsk ask_;
  AskCount count_;
  long page_ = 1;
  long pageTotal_ = 0;
  FriendSelection selection_;
  std::array<std::string, kPlaces> placeIds_;
  std::size_t placed_ = 0;
  std::size_t arrived_ = 0;

  engine::Group* head_ = nullptr;  // the tool's picture, name and count of this opening
  engine::Text* countText_ = nullptr;
  engine::Group* grid_ = nullptr;  // the pictures and names of the page shown
  std::array<engine::Image*, kPlaces> marks_{};
  engine::Button* next_ = nullptr;
  engine::Button* back2_ = nullptr;
  engine::Button* ok_ = nullptr;
};

}  // namespace lumora::select_friends
