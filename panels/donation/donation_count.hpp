#pragma once

#include <functional>
#include <string>

#include "app/panel.hpp"
#include "engine/text.hpp"

namespace lumora::donation_count {

// The donate-more panel: how many of one tool to give, from 1 to the number held, and the
// donation itself. A tool not held shows a count of 0 and no confirm button.
class DonationCount : public Panel {
 public:
  explicit DonationCount(Game& game);

  void setupTool(const std::string& toolid, const std::string& name, const std::string& pic);
  void upCurr();
  void downCurr();
  void sendDonate();
  void reset();

  long count() const { return curr_; }
  // The server recorded the donation; the panel has closed.
  std::function<void()> onDonated;

 private:
  void showCount();
  void onBack();

  std::string toolid_;
  long curr_ = 0;
  long max_ = 0;
  engine::Group* tool_ = nullptr;
  engine::Text* count_ = nullptr;
  engine::Button* ok_ = nullptr;
};

}  // namespace lumora::donation_count
