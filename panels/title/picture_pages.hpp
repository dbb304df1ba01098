#pragma once

#include <string>

#include "app/app_data.hpp"
#include "app/panel.hpp"

namespace lumora::info {

// Every information panel closes with the same button, the doctor links' "กลับ" at its size.
struct CloseLook {
  const char* picture;
  float scale;
};
inline constexpr CloseLook kCloseLook{"assets/back-button.png", AppData::resolutionScale};

// What sets one picture book of the options panel apart from the others.
struct Book {
  std::string name;    // the panel's global name
  std::string prefix;  // page n is prefix + n + ".png"
  int pages = 1;
  std::string closePicture;
  float closeScale = 0;
};

// An information panel the player leafs through: one full-screen picture a page, a close
// button and two arrows that do not wrap. The page is kept while the panel is hidden.
class PicturePages : public Panel {
 public:
  PicturePages(Game& game, Book book);

  void nextClick();
  void backClick();
  int page() const { return page_; }

 private:
  // Shows the page: its picture lies in a holder under the buttons, so they stay on top.
  void swapCharacter();
  void onClose();

  Book book_;
  int page_ = 1;
  engine::Group* picture_ = nullptr;
};

}  // namespace lumora::info
